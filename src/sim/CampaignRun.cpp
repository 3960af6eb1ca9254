/*
 * Expands the chosen levels into jobs and plays them, either in this process or in forked workers.
 * Each worker plays a fixed share and writes one text line per result into its own pipe. In the
 * runner a thread per pipe collects the text, and the lines are parsed only after the readers have
 * joined and the workers have been waited for. The job's index in each line puts a result back in
 * its place, whatever order the workers finish in. Jobs without a valid line come back as failed.
 */
#include "sim/CampaignRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sim/SimMatch.h"

namespace sim {

namespace {

// One result as a worker sends it: the job's index and the fields, tab
// apart (the texts hold no tab or line break).
std::string campaignResultLine(std::size_t index, const LevelResult& r) {
    // campaignParseLine reads these ten fields by position, so both must change together. City,
    // zone and seed are not sent, because the runner fills them in from the job.
    std::ostringstream line;
    line << index << '\t' << (r.ok ? 1 : 0) << '\t' << (r.won ? 1 : 0) << '\t' << r.stars << '\t'
         << r.movesLeft << '\t' << r.moveLimit << '\t' << r.likes << '\t' << r.frames << '\t'
         << r.open << '\t' << r.error << '\n';
    return line.str();
}

// False leaves `results` untouched. A line cut off before its last tab, as from a worker that died
// while writing, has fewer than ten fields and is refused.
bool campaignParseLine(const std::string& line, std::vector<LevelResult>& results,
                       std::vector<bool>& filled) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (fields.size() != 10) return false;
    char* end = nullptr;
    const unsigned long index = std::strtoul(fields[0].c_str(), &end, 10);
    // The index chooses where to write, so it is checked before anything is stored.
    if (*end != '\0' || index >= results.size()) return false;
    LevelResult& r = results[index];
    r.ok = fields[1] == "1";
    r.won = fields[2] == "1";
    r.stars = std::atoi(fields[3].c_str());
    r.movesLeft = std::atoi(fields[4].c_str());
    r.moveLimit = std::atoi(fields[5].c_str());
    r.likes = std::strtof(fields[6].c_str(), nullptr);
    r.frames = std::atoll(fields[7].c_str());
    r.open = fields[8];
    r.error = fields[9];
    filled[index] = true;
    return true;
}

// One write may take only part of the text, so it goes on from `done`; a call interrupted by a
// signal is tried again.
bool campaignWriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker's whole life in the forked process: its share of the jobs, one
// line each down the pipe.
[[noreturn]] void campaignWorker(const SimContent& content, const std::vector<LevelOptions>& jobs,
                                 std::size_t first, std::size_t step, int fd) {
    int status = 0;
    {
        // The inner block ends the session before _exit, which runs no destructors.
        SimSession session(content);
        // Jobs are dealt out in turn: with 3 workers, worker 1 plays jobs 1, 4, 7 and so on. The
        // long and short levels of a city are thereby spread over the workers.
        for (std::size_t i = first; i < jobs.size(); i += step)
            if (!campaignWriteAll(fd, campaignResultLine(i, session.PlayLevel(jobs[i])))) {
                status = 1;
                break;
            }
    }
    ::close(fd);
    // Not exit(): the runner's own objects are the runner's to end.
    std::fflush(nullptr);
    ::_exit(status);
}

// Reads until every copy of the write end is closed, normally when the worker ends. A read error
// also ends it, and what came before is kept. The descriptor is closed here, so the caller must
// not close it again.
std::string campaignReadAll(int fd) {
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace

// Jobs are ordered by city, then zone, then seed. Numbers outside the content are skipped without
// an error, so the list can be empty, and a number listed twice is played twice.
std::vector<LevelOptions> CampaignJobs(const SimContent& content, const std::vector<int>& cities,
                                       const std::vector<int>& zones, int seeds,
                                       std::int32_t firstSeed, const LevelOptions& base) {
    std::vector<LevelOptions> jobs;
    std::vector<int> cityList = cities;
    if (cityList.empty())
        for (int c = 0; c < SimContent::kCities; ++c)
            cityList.push_back(c);
    for (int city : cityList) {
        if (city < 0 || city >= SimContent::kCities) continue;
        const int count = static_cast<int>(content.cities[static_cast<std::size_t>(city)].size());
        std::vector<int> zoneList = zones;
        if (zoneList.empty())
            for (int z = 1; z <= count; ++z)
                zoneList.push_back(z);
        for (int zone : zoneList) {
            if (zone < 1 || zone > count) continue;
            for (int s = 0; s < seeds; ++s) {
                LevelOptions job = base;
                job.city = city;
                job.zone = zone;
                // The sum is taken in 64 bits and wraps at 2^31: from first seed 2147483647 the
                // next run gets seed 0, not an overflow.
                job.seed = static_cast<std::int32_t>((static_cast<long long>(firstSeed) + s) %
                                                     2147483648LL);
                jobs.push_back(job);
            }
        }
    }
    return jobs;
}

std::vector<LevelResult> PlayCampaign(const SimContent& content,
                                      const std::vector<LevelOptions>& jobs, int workers) {
    std::vector<LevelResult> results(jobs.size());
    // Set before playing so that even a job whose worker died can be named in the report.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        results[i].city = jobs[i].city;
        results[i].zone = jobs[i].zone;
        results[i].seed = jobs[i].seed;
    }
    // An extra worker would have no job. With no jobs this gives 0, and the branch below returns
    // an empty list.
    if (workers > static_cast<int>(jobs.size())) workers = static_cast<int>(jobs.size());
    if (workers <= 1) {
        SimSession session(content);
        for (std::size_t i = 0; i < jobs.size(); ++i)
            results[i] = session.PlayLevel(jobs[i]);
        return results;
    }

    // Every worker is forked before any thread starts: a fork copies only
    // the thread that makes it.
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    std::vector<int> pipes;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        // If a pipe or fork fails, the workers already started go on. The shares are still cut for
        // the full `workers`, so the jobs of those not started stay unfilled and are marked failed
        // at the end.
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // The fork also copied the read ends of the earlier pipes, which belong to the runner
            // alone.
            for (int fd : pipes)
                ::close(fd);
            campaignWorker(content, jobs, static_cast<std::size_t>(w),
                           static_cast<std::size_t>(workers), fds[1]);
        }
        ::close(fds[1]);
        // The runner's write end is closed by now, before the next fork. Otherwise later workers
        // would inherit it and this pipe's reader would have to wait for them too.
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        pids.push_back(pid);
        pipes.push_back(fds[0]);
    }

    // Sized before the threads start, so each reader fills its own slot and nothing moves under
    // it.
    std::vector<std::string> texts(pipes.size());
    {
        std::vector<std::thread> readers;
        // All pipes are drained at once, because a worker stops at a full pipe until someone reads
        // it.
        for (std::size_t w = 0; w < pipes.size(); ++w)
            readers.emplace_back([&texts, &pipes, w] { texts[w] = campaignReadAll(pipes[w]); });
        for (auto& reader : readers)
            reader.join();
    }
    // Waiting comes after reading: a worker blocked on a full pipe would never exit. The status is
    // not used, since the lines received show what was played.
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }

    std::vector<bool> filled(jobs.size(), false);
    for (const std::string& text : texts) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            // The result is ignored on purpose of the flow: a refused line leaves its job unfilled
            // for the loop below.
            campaignParseLine(text.substr(start, end - start), results, filled);
            start = end + 1;
        }
    }
    // A worker that could not start or died mid-way leaves its jobs unplayed.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (!filled[i]) {
            results[i].ok = false;
            results[i].error = "its worker stopped before playing it";
        }
    return results;
}

}  // namespace sim
