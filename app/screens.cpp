// Screens the desktop build can open by their module name (--open), for testing and for
// screenshots of screens that no control of the game opens yet.
#include "app/screens.h"

#include "core/confirmgamewipe.h"
#include "core/customalert.h"
#include "core/customalertcloudsave.h"
#include "core/importsavescreen.h"
#include "daily/dailygiftactual.h"
#include "daily/dailygiftactualold.h"
#include "daily/dailygiftscreen.h"
#include "daily/dailylootbagscreen.h"
#include "daily/findhardcurrency.h"
#include "daily/findhardcurrencyalert.h"

namespace dd::app {
namespace {

struct Entry {
    const char* name;
    void (*open)(Runtime&);
};

const Entry kScreens[] = {
    {"customalert",
     [](Runtime& rt) {
         customalert::create(rt, "Fresh Batch!", "Your ovens are warm and the cookies are waiting.");
     }},
    {"customalertyesno",
     [](Runtime& rt) { customalertyesno::create(rt, "Are You Sure?", "This cannot be undone.", {}); }},
    {"customalertcloudsave", [](Runtime& rt) { (void)customalertcloudsave::create(rt); }},
    {"importsavescreen", [](Runtime& rt) { (void)importsavescreen::create(rt); }},
    {"confirmgamewipe", [](Runtime& rt) { (void)confirmgamewipe::create(rt, {.displayName = "Restart Bakery"}); }},
};

// Screens that take one argument as "NAME:ARG" (a day, an amount); the name alone opens the
// sample in brackets.
struct ArgEntry {
    const char* name;
    const char* sample;
    void (*open)(Runtime&, const std::string& arg);
};

int dayOf(const std::string& arg) {
    try {
        return std::stoi(arg);
    } catch (...) {
        return 1;
    }
}

double amountOf(const std::string& arg) {
    try {
        return std::stod(arg);
    } catch (...) {
        return 0;
    }
}

const ArgEntry kScreensWithArgument[] = {
    {"dailygiftscreen", "", [](Runtime& rt, const std::string&) { (void)dailygiftscreen::create(rt); }},
    {"dailygiftactual", "1", [](Runtime& rt, const std::string& a) { (void)dailygiftactual::create(rt, dayOf(a)); }},
    {"dailygiftactualold", "1",
     [](Runtime& rt, const std::string& a) { (void)dailygiftactualold::create(rt, dayOf(a)); }},
    {"dailylootbagscreen", "", [](Runtime& rt, const std::string&) { (void)dailylootbagscreen::create(rt); }},
    {"findhardcurrencyalert", "250",
     [](Runtime& rt, const std::string& a) {
         const auto& t = findhardcurrency::rainbowBagTexts().front();
         (void)findhardcurrencyalert::create(
             rt, {.title = std::string(t.title), .message = std::string(t.message), .amount = amountOf(a)});
     }},
    {"findprestigecurrencyalert", "5",
     [](Runtime& rt, const std::string& a) {
         const auto& t = findhardcurrency::cupcakeBagTexts().front();
         (void)findprestigecurrencyalert::create(
             rt, {.title = std::string(t.title), .message = std::string(t.message), .amount = amountOf(a)});
     }},
};

}  // namespace

bool openScreen(Runtime& rt, const std::string& name) {
    for (const auto& e : kScreens)
        if (name == e.name) {
            e.open(rt);
            return true;
        }
    const auto colon = name.find(':');
    const std::string module = name.substr(0, colon);
    for (const auto& e : kScreensWithArgument)
        if (module == e.name) {
            e.open(rt, colon == std::string::npos ? std::string(e.sample) : name.substr(colon + 1));
            return true;
        }
    return false;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> out;
    for (const auto& e : kScreens) out.emplace_back(e.name);
    for (const auto& e : kScreensWithArgument) out.emplace_back(e.name);
    return out;
}

}  // namespace dd::app
