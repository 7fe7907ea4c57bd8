// The old form pages of the content server (friend codes, the old team list, medals, uploads),
// answered from a few sample players and one sample team. Every form that reaches a page is
// kept decoded, so a run shows what the game sent.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace dd::app {

class LegacyPages {
public:
    struct Form {
        std::string page;  // "/getReferCount.php"
        std::vector<std::pair<std::string, std::string>> fields;
    };
    LegacyPages();
    void install(httplib::Server& server);
    std::vector<Form> forms();

    // The sample friend codes the referral page knows.
    static constexpr const char* kSampleCodes[] = {"BAKE42", "CRUMB7", "SUGAR1", "WHISK9", "FROST3"};

private:
    std::mutex mutex_;
    std::vector<Form> forms_;
    std::map<std::string, int> referrals_;  // code -> referrals counted
};

}  // namespace dd::app
