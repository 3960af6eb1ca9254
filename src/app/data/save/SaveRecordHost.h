// What a save record asks of the database that holds it: the game's clock
// (none until the clock exists) and a local save of the dirty records. The
// database hands itself to the records it makes and loads; a record of its
// own (a copy, a test's) has no host, tells no time and saves nothing.
#pragma once

namespace app {

class TimeManager;

class SaveRecordHost {
public:
    virtual TimeManager* RecordClock() const = 0;
    virtual void SaveRecords() = 0;

protected:
    ~SaveRecordHost() = default;
};

}  // namespace app
