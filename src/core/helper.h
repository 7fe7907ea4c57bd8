// The UI kit every screen shares: the image button, currency texts, the loading panel, star
// sparkles, the piggy-bank-full banner, the premium button, the arrow circle, the squash and
// stretch pop, and small utilities (time text, distance, box overlap). The particle bursts of
// the same module live in core/particles.h.
//
// Every piece is built into `parent` (the stage when null) and handed back for the caller to
// place and to remove with its own screen group. Every group made here is centred on its own
// content: its (x, y) is the centre of the bounds of everything in it, also after the content
// changes (a longer text re-centres the whole line).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "core/utilities.h"
#include "platform/events.h"
#include "platform/fwd.h"
#include "platform/timers.h"

namespace dd::helper {

// Shared with every screen under these names as well.
using dd::showPop;
using dd::ShowPopOptions;
[[nodiscard]] std::string formatNumber(double n, std::string_view style = "Short");

// ---- image button ---------------------------------------------------------------------------
// Hears the button's touches, the button being the event's target: "began" when a finger goes
// down on it, "moved" while held, "ended" when released over it, and "cancelled" when released
// off it or taken away. The button consumes every touch it hears.
using ButtonHandler = std::function<void(const pf::TouchEvent&)>;

// A button of width x height showing "<base>.png", and "<base>down.png" while a finger is down
// on it and over it.
[[nodiscard]] pf::Group* makeBasicButton(Runtime& rt, pf::Group* parent, const std::string& base, double width,
                                         double height, ButtonHandler handler);
// The feedback of an ordinary button: a vibration of `tapticStrength` when TAPTIC is on.
void buttonHaptics(Runtime& rt);

// ---- currency texts ----------------------------------------------------------------------------
// The picture of an icon kind: "normal", "rainbow", "dark", "cupcake"; "none" and anything else
// give the cookie.
[[nodiscard]] std::string currencyIconFile(Runtime& rt, std::string_view iconKind);

enum class CurrencyForm { Small, Normal, Large, Master };

// A prefix, a currency icon and a value (bottom to top), the icon at the group's origin, the
// prefix ending and the value beginning 2 points from it. The master form holds one text.
class CurrencyText : public pf::Attachment {
public:
    CurrencyText(Runtime& rt, pf::Group* group, CurrencyForm form);
    pf::Group* group() const { return group_; }
    CurrencyForm form() const { return form_; }
    pf::Image* icon() const { return icon_; }
    pf::Text* prefix() const { return prefix_; }  // null in the master form
    pf::Text* value() const { return value_; }    // the master form's only text

    // Small and normal forms: new texts placed again beside the icon (tint kept).
    void setText(const std::string& prefix, const std::string& value);
    // Master form: a fresh text in secText (a tint given earlier is lost).
    void setText(const std::string& text);
    // Tints the texts (r, g, b in 0..1).
    void setTextColor(float r, float g, float b);
    // Large form: icon and texts built anew from the arguments, white again.
    void redo(const std::string& iconKind, const std::string& prefix, const std::string& value);

    // Builds the parts; used by the makers below.
    void build(const std::string& iconKind, const std::string& prefix, const std::string& value);

private:
    void placeBesideIcon();
    double iconSize() const;
    double fontSize() const;
    Runtime* rt_;
    pf::Group* group_;
    CurrencyForm form_;
    pf::Image* icon_ = nullptr;
    pf::Text* prefix_ = nullptr;
    pf::Text* value_ = nullptr;
};

[[nodiscard]] CurrencyText& makeCurrencyTextSmall(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                                  const std::string& prefix, const std::string& value);
[[nodiscard]] CurrencyText& makeCurrencyText(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                             const std::string& prefix, const std::string& value);
[[nodiscard]] CurrencyText& makeCurrencyTextLarge(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                                  const std::string& prefix, const std::string& value);
[[nodiscard]] CurrencyText& makeMasterCurrencyText(Runtime& rt, pf::Group* parent, const std::string& iconKind,
                                                   const std::string& text);

// Two texts without an icon: the left one right-aligned in secText, the right one beginning 2
// points right of it in secTextCurrency.
class TwoToneText : public pf::Attachment {
public:
    TwoToneText(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}
    pf::Group* group() const { return group_; }
    pf::Text* left() const { return left_; }
    pf::Text* right() const { return right_; }
    void setText(const std::string& left, const std::string& right);
    void build(const std::string& left, const std::string& right, double size);

private:
    Runtime* rt_;
    pf::Group* group_;
    pf::Text* left_ = nullptr;
    pf::Text* right_ = nullptr;
};

[[nodiscard]] TwoToneText& make2ToneCurrencyText(Runtime& rt, pf::Group* parent, const std::string& left,
                                                 const std::string& right, double size);

// ---- per-frame turning --------------------------------------------------------------------------
// Turns pictures by fixed steps each frame between start() and stop(); stops by itself when
// the group it belongs to goes.
class Turner : public pf::Attachment {
public:
    explicit Turner(Runtime& rt) : rt_(&rt) {}
    ~Turner() override;
    void add(pf::DisplayObject* o, double degreesPerFrame);
    // From the next frame on.
    void start();
    void stop();
    bool running() const { return listener_ != 0; }

private:
    Runtime* rt_;
    std::vector<std::pair<pf::ObjectId, double>> turned_;
    pf::ListenerId listener_ = 0;
};

// ---- star sparkles --------------------------------------------------------------------------------
class SparkleGroup : public pf::Attachment {
public:
    SparkleGroup(Runtime& rt, pf::Group* group, double width, double height, double rate, double speed);
    ~SparkleGroup() override;
    pf::Group* group() const { return group_; }
    // No new stars; those shown finish their course.
    void stopSparkles();
    bool sparkling() const { return static_cast<bool>(timer_); }
    void start();

private:
    void addStar();
    Runtime* rt_;
    pf::Group* group_;
    double width_, height_, rate_, speed_;
    pf::TimerHandle timer_;
};

// Stars appearing over a width x height area at `rate` a second, each living (1200 + 901) /
// speed ms.
[[nodiscard]] SparkleGroup& showStarSparkle(Runtime& rt, pf::Group* parent, double width, double height, double rate,
                                            double speed = 1);

// ---- loading panel -----------------------------------------------------------------------------
class LoadingPanel : public pf::Attachment {
public:
    LoadingPanel(Runtime& rt, pf::Group* group);
    pf::Group* group() const { return group_; }
    pf::DisplayObject* cookie() const { return cookie_; }
    // The cookie turns 2 degrees a frame from the next frame until stopLoading.
    void startLoading();
    void stopLoading();
    void build();

private:
    Runtime* rt_;
    pf::Group* group_;
    pf::DisplayObject* cookie_ = nullptr;
    Turner* turner_ = nullptr;
};

// A "Please Wait" card over an opaque grey screen that swallows touches, at the content centre.
[[nodiscard]] LoadingPanel& makeLoadingGroup(Runtime& rt, pf::Group* parent = nullptr);

// ---- piggy-bank-full banner -------------------------------------------------------------------------
class TipJarBanner : public pf::Attachment {
public:
    TipJarBanner(Runtime& rt, pf::Group* group);
    ~TipJarBanner() override;
    pf::Group* group() const { return group_; }
    pf::Group* button() const { return button_; }
    CurrencyText* amount() const { return amount_; }
    SparkleGroup* sparkles() const { return sparkles_; }
    bool hasWiggleEnabled = true;
    // The starbursts turn 1 degree a frame from the next frame.
    void startAnimations();
    void stopAnimations();
    // Cancels the wiggle if it has not started yet.
    void stopWiggle();
    void build();

private:
    void wiggle();
    Runtime* rt_;
    pf::Group* group_;
    pf::Group* button_ = nullptr;
    CurrencyText* amount_ = nullptr;
    SparkleGroup* sparkles_ = nullptr;
    Turner* turner_ = nullptr;
    pf::TimerHandle wiggleTimer_;
    double madeScale_ = 1;
};

[[nodiscard]] TipJarBanner& makeTipJarFullBanner(Runtime& rt, pf::Group* parent = nullptr);

// ---- premium button ---------------------------------------------------------------------------------
struct PremiumButtonOptions {
    int useBurst = 1;
};

class PremiumButton : public pf::Attachment {
public:
    PremiumButton(Runtime& rt, pf::Group* group, int useBurst);
    pf::Group* group() const { return group_; }
    SparkleGroup* sparkles() const { return sparkles_; }
    void startAnimations();
    void stopAnimations();
    void build();

private:
    Runtime* rt_;
    pf::Group* group_;
    int useBurst_;
    SparkleGroup* sparkles_ = nullptr;
    Turner* turner_ = nullptr;
};

[[nodiscard]] PremiumButton& makeGotoPremiumButton(Runtime& rt, pf::Group* parent = nullptr,
                                                   PremiumButtonOptions options = {});

// ---- arrow circle -----------------------------------------------------------------------------------
// "bubble_<colour>.png" under an arrow pointing "right", "down", "left" or (anything else) up.
[[nodiscard]] pf::Group* makeArrowCircle(Runtime& rt, pf::Group* parent, const std::string& colour,
                                         const std::string& direction);

// ---- small effects and utilities ---------------------------------------------------------------------
// Over 50 ms the x scale falls and the y scale rises by `amount`, then both go back over 50 ms
// (when the object still exists) and onComplete runs.
void showPopStretch(Runtime& rt, pf::DisplayObject* object, std::function<void()> onComplete = {}, double amount = 0.2);

// Frame ticks (60 a second) as "mm:ss" ("minute"), "ss:tt" ("second") or "hh:mm:ss" ("hour");
// every field wraps at 60. Any other unit gives no text.
[[nodiscard]] std::optional<std::string> formatTime(double ticks, std::string_view unit = "minute");

// Straight-line distance; 0 when any coordinate is absent (callers read that as a tap).
[[nodiscard]] double getDistanceBetweenPoints(std::optional<double> x1, std::optional<double> y1,
                                              std::optional<double> x2, std::optional<double> y2);

// Whether the on-screen bounding boxes overlap; boxes that only share an edge do.
[[nodiscard]] bool hitTestObjects(const pf::DisplayObject& a, const pf::DisplayObject& b);

}  // namespace dd::helper
