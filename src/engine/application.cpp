/*
 * Holds the application's folders, language, screen and device id, and vets web addresses before
 * handing them on. The constructor settles the folders and the language; the device id waits for
 * the first call of deviceId, which reads it from the data folder or makes and stores one.
 * Failures to create the folder or write the id are logged and the program carries on.
 */
#include "engine/application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/file_io.h"
#include "engine/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDeviceIdLength = 32;

struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// ISO 639-1 codes (and the old "iw" and "no") to the names the game compares.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},     {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"iw", "Hebrew"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// Accepts capital hex digits too, though newDeviceId writes small ones.
bool isDeviceId(std::string_view text) {
    return text.size() == kDeviceIdLength &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Draws each of the 32 digits separately, 4 bits apiece, for 128 bits in all. The length matches
// isDeviceId, so a stored id is accepted on the next run.
std::string newDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(kDeviceIdLength, '0');
    for (char& c : id)
        c = "0123456789abcdef"[digit(entropy)];
    return id;
}

// The size test comes first because std::equal reads as many characters of text as prefix has.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

Application::Application(fs::path dataFolder, fs::path streamingAssetsFolder,
                         std::string_view locale)
    : dataFolder_(std::move(dataFolder)),
      assetsFolder_(std::move(streamingAssetsFolder)),
      language_(languageFromLocale(locale)) {
    // The member is used from here on, since the parameter has been moved from. A folder that
    // already exists is no error.
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    if (ec)
        Log::error("Application: cannot create data folder " + dataFolder_.string() + ": " +
                   ec.message());
}

std::string Application::languageFromLocale(std::string_view locale) {
    // Cuts off country, encoding and variant: "nl_NL.UTF-8" ends at index 2 and gives "nl", hence
    // "Dutch". With no separator the whole text is the code, so "C" becomes "c" and falls through
    // to "Unknown".
    const std::size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const LanguageCode& entry : kLanguages)
        if (entry.code == code) return std::string(entry.name);
    return "Unknown";
}

std::string Application::localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

// The id does not change once it is set, so the returned reference keeps its value for the life of
// the object.
const std::string& Application::deviceId() {
    if (!deviceId_.empty()) return deviceId_;
    const fs::path file = dataFolder_ / "device-id";
    if (std::optional<std::string> text = readFileText(file)) {
        std::string_view id = *text;
        // Lets a file that ends in a newline still pass the exact length test.
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
            id.remove_suffix(1);
        if (isDeviceId(id)) {
            deviceId_ = id;
            return deviceId_;
        }
        Log::warning("Application: device id in " + file.string() +
                     " is not 32 hex digits; making a new one");
    }
    deviceId_ = newDeviceId();
    std::string error;
    // If the write fails this run still uses the new id, but the next run will find none stored
    // and make another.
    if (!writeFileAtomically(file, deviceId_, error))
        Log::error("Application: cannot store the device id: " + error);
    return deviceId_;
}

void Application::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    safeArea_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

bool Application::openURL(std::string_view url) {
    std::string_view rest;
    // At most one scheme matches, since the fifth character is ':' in one and 's' in the other. An
    // address that is only a scheme leaves rest empty and is refused below.
    for (std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme)) rest = url.substr(scheme.size());
    // A space or control character would let the address smuggle arguments
    // into whatever launches the browser.
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    if (rest.empty() || !clean) {
        Log::warning("Open URL refused (only http:// and https:// addresses): " + std::string(url));
        return false;
    }
    std::string accepted(url);
    openedURLs_.push_back(accepted);
    if (urlHandler_)
        urlHandler_(accepted);
    else
        Log::info("Open URL: " + accepted);
    // True says the address was accepted; the handler returns nothing, so whether a page opened is
    // not known here.
    return true;
}

}  // namespace eng
