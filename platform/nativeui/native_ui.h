// The phone's native dialogs, drawn in-game with our own display objects in a layer kept
// above everything: alerts, text fields and boxes with keyboard focus, web views, the
// activity indicator and the mail, SMS and social share sheets. Nothing is sent anywhere;
// each sheet shows what would be sent and records the player's Send or Cancel.
// Headless runs drive them the way a player would: answer(N) presses button N of the
// topmost alert or sheet, type(TEXT) types into the focused field.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/fwd.h"

namespace pf {

class Config;
struct TextFieldDef;
struct WebViewDef;

struct AlertDef {
    std::string title{};
    std::string message{};
    std::vector<std::string> buttons{"OK"};
    std::function<void(int)> onComplete{};  // the 1-based index of the button pressed
};

struct MailDef {
    std::vector<std::string> to{}, cc{}, bcc{};
    std::string subject{};
    std::string body{};
    bool isBodyHtml = false;
    std::vector<std::string> attachments{};  // file paths
};

struct SmsDef {
    std::vector<std::string> to{};
    std::string body{};
};

struct SocialDef {
    std::string service{};  // "twitter", "facebook", or "share" for the system's share sheet
    std::string message{};
    std::vector<std::string> urls{};
    std::vector<std::string> images{};  // file paths
};

// What an alert or sheet became: open, answered with a button, or cancelled by the game.
struct ModalRecord {
    int id = 0;
    std::string kind{};  // "alert", "mail", "sms" or "social"
    std::string title{};
    std::string message{};
    std::vector<std::string> buttons{};
    nlohmann::json content{};  // sheets: what would be sent
    int answer = 0;            // 0 while open, the button pressed, -1 when cancelled
};

class NativeUi {
public:
    // Must go before the engine does. Config answers whether sheets can be shown
    // ("share.<service>" = "0" makes a social service unavailable; "share.mail", "share.sms").
    NativeUi(Engine& engine, const Config* config);
    ~NativeUi();
    NativeUi(const NativeUi&) = delete;
    NativeUi& operator=(const NativeUi&) = delete;

    // ---- alerts ---------------------------------------------------------------------------
    int showAlert(AlertDef def);
    // Closes an alert or sheet without calling back; false when it is not open.
    bool cancelAlert(int id);
    // Presses button n (1-based) of the topmost alert or sheet (sheets: 1 = Send, 2 = Cancel).
    bool answer(int n);
    bool hasOpenModal() const { return !modals_.empty(); }
    // The topmost open alert or sheet, or null.
    const ModalRecord* topModal() const;
    const std::vector<ModalRecord>& modalLog() const { return log_; }

    // ---- text input -----------------------------------------------------------------------
    [[nodiscard]] TextField* newTextField(Group* parent, TextFieldDef def);
    [[nodiscard]] TextField* newTextBox(Group* parent, TextFieldDef def);
    // Gives the keyboard to a field (nullptr hides the keyboard); the fields hear Began/Ended.
    void setKeyboardFocus(TextField* field);
    TextField* keyboardFocus() const;
    bool wantsKeyboard() const { return keyboardFocus() != nullptr; }
    // Keyboard input for the focused field (the window's text input calls these).
    bool typeText(const std::string& text);
    bool keyBackspace();
    // Return key: a field reports Submitted; a box takes a line break.
    bool keySubmit();
    // The harness's `type TEXT`: into the focused field, else the newest field on screen
    // (which then takes the focus). False when there is no field.
    bool type(const std::string& text);
    // Text fields in the tree, oldest first.
    std::vector<TextField*> textFields() const;

    // ---- web views ------------------------------------------------------------------------
    [[nodiscard]] WebView* newWebView(Group* parent, WebViewDef def);
    // One web popup at a time, above everything; a second replaces the first.
    WebView* showWebPopup(WebViewDef def);
    void cancelWebPopup();
    WebView* webPopup() const;

    // ---- activity indicator ---------------------------------------------------------------
    void setActivityIndicator(bool on);
    bool activityIndicator() const { return activity_ != 0; }
    int activityShownCount() const { return activityCount_; }

    // ---- share sheets ---------------------------------------------------------------------
    bool canShowMail() const;
    bool canShowSms() const;
    bool canShowSocial(const std::string& service) const;
    // `done` hears true when the player pressed Send.
    int showMail(MailDef def, std::function<void(bool)> done = {});
    int showSms(SmsDef def, std::function<void(bool)> done = {});
    int showSocial(SocialDef def, std::function<void(bool)> done = {});

    nlohmann::json toJson() const;
    Group* layer();

private:
    struct Modal {
        int id;
        ObjectId group;
        std::function<void(int)> onAnswer;
    };
    int openModal(ModalRecord record, const std::string& heading, const std::string& body,
                  std::function<void(int)> onAnswer, double bodyWidth);
    void closeModal(size_t index);
    ModalRecord* record(int id);
    TextField* fieldById(ObjectId id) const;
    TextField* track(TextField* f);
    void keepOnTop();

    Engine& engine_;
    const Config* config_;
    std::shared_ptr<NativeUi*> self_;  // text fields reach us through it while we live
    ObjectId layer_ = 0;
    ListenerId frameListener_ = 0;
    std::vector<Modal> modals_;
    std::vector<ModalRecord> log_;
    int nextModal_ = 1;
    std::vector<ObjectId> fields_;
    ObjectId focus_ = 0;
    ObjectId webPopup_ = 0;
    ObjectId activity_ = 0;
    int activityCount_ = 0;
};

}  // namespace pf
