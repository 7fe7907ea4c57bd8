// Reward codes handed to the game by its custom URL: the reward-code service says what a code
// is worth, the Rainbow Cookies are credited and its sticker pack recorded, the player is told,
// and the code is deleted at the service so that it cannot be used again.
#pragma once

#include <string>
#include <string_view>

#include "core/runtime.h"

namespace dd::redeemcodemanager {

// The setting that names the reward-code service's base address, and its default.
inline constexpr const char* kDomainSetting = "rewardCodeDomain";
inline constexpr std::string_view kDefaultDomain = "https://codes.doughdynasty.example";

inline constexpr const char* kErrorTitle = "URL ERROR";
inline constexpr const char* kErrorMessage = "Error with URL";
inline constexpr const char* kInvalidTitle = "Invalid Link";
inline constexpr const char* kInvalidMessage = "The link you tapped is not valid.";
inline constexpr const char* kBonusTitle = "Bonus Cookies!";
inline constexpr const char* kDeleteTitle = "Delete Response";
// The service's reply to a delete is shown as plain text, at most this many bytes.
inline constexpr std::size_t kMaxShownReply = 200;

// Redeems one code (any text, possibly empty). Everything happens when the replies arrive; a
// code whose own redemption is still under way is ignored, so a link opened twice in quick
// succession pays once. Different codes run side by side.
void fetchRewardFromServer(Runtime& rt, const std::string& code);

// "<base>/Codes/<action>/<code>", the code percent-encoded as one path segment.
std::string serviceUrl(Runtime& rt, std::string_view action, std::string_view code);

}  // namespace dd::redeemcodemanager
