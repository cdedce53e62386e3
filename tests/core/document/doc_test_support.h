// Helpers for document tests: a scratch folder, whole-file reads and writes,
// iconv as an independent oracle for the byte forms of text.
#pragma once

#include <iconv.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/document/document.h"
#include "tests/support/fake_host.h"

namespace tirn::testing {

class ScratchDir {
public:
    ScratchDir() {
        std::string t = (std::filesystem::temp_directory_path() / "tirn-doc-XXXXXX").string();
        path_ = ::mkdtemp(t.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Text converted by iconv, for expectations that do not come from our own code.
inline std::string iconvText(const std::string& text, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv(cd, nullptr, nullptr, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// An environment with the defaults of a Japanese system, a scripted host and
// the status codes it was shown.
struct DocEnv {
    FakeHost host;
    DocumentEnvironment env;
    std::vector<int> statuses;
    DocEnv() {
        env.host = &host;
        env.settings = DocumentSettings::defaults(932);
        env.showStatus = [this](int code) { statuses.push_back(code); };
    }
    int lastStatus() const { return statuses.empty() ? 0 : statuses.back(); }
};

}  // namespace tirn::testing
