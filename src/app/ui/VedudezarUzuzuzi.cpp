#include "app/ui/VedudezarUzuzuzi.h"

namespace app {

eng::Routine VedudezarUzuzuzi::loadRudevezozFileExternal(std::string url, TextCallback callback) {
    urls().push_back(std::move(url));
    (void)callback;
    co_return;
}

void VedudezarUzuzuzi::parseRudevezozFile(const std::string& text) {
    (void)text;
}

}  // namespace app
