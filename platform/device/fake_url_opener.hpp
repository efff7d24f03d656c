#pragma once

#include <string>
#include <vector>

#include "platform/device/url_opener.hpp"

namespace engine {

// Records every address it is asked to open, for tests, and answers with result().
class FakeUrlOpener : public UrlOpener {
public:
    bool open(std::string_view url) override {
        opened_.emplace_back(url);
        return result_;
    }

    const std::vector<std::string>& opened() const { return opened_; }
    void setResult(bool result) { result_ = result; }

private:
    std::vector<std::string> opened_;
    bool result_ = true;
};

}  // namespace engine
