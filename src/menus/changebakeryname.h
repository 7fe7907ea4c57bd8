// The bakery-name dialog (`changebakeryname`): the player names the bakery in a one-line field.
// Yes saves the name under `BakeryName`, counts it in `StatBakeryNames` and, for a player who
// holds a server code, sends it to the content server's old bakery-name page. The menu hub
// opens it from its bakery label and hears of every close through the callback.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "online/teamdialog.h"

namespace dd::changebakeryname {

// The field holds at most this many bytes, cut at the last whole character.
inline constexpr std::size_t kMaxNameBytes = 20;
inline constexpr const char* kUploadPage = "/uploadplayerbakeryname.php";

// Hears no value once a name has been saved, and "no" when the player leaves with No.
using OnClose = std::function<void(const std::optional<std::string>&)>;

struct Def {
    std::optional<std::string> title{};    // "Bakery Name"
    std::optional<std::string> message{};  // the hint with the limit
    OnClose onClose{};
};

// `new`: builds the dialog over everything on screen and opens it.
teamdialog::Dialog& create(Runtime& rt, Def def = {});

}  // namespace dd::changebakeryname
