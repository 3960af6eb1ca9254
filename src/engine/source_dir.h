#pragma once

// The checkout this build was made from, for development runs and tests that
// look for the repository's assets and fixtures. It lives in one object file
// so the path stays out of every other compile command (and its cache key).
namespace eng {
const char* SourceDir();
}
