#pragma once
// The game's one modal message box: a card with a title, a description and up to three
// buttons (OK, cancel, close), shown over whatever screen is current. It changes no game
// state. Pressing any button runs that button's callback once and closes the popup; the
// handlers are gone as soon as the closing starts, so a second press does nothing.
//
// Opening: fade in over 0.1 s of real time, then the card grows over 0.1 s of game time.
// Closing: the card shrinks over 0.1 s of real time, then fades out over 0.1 s of game time.
// The popup takes touches from the end of its fade-in to the end of its shrink.
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "screens/framework/button_bindings.h"

namespace engine {
class Button;
class PanelGroup;
class RectTransform;
class Text;
}  // namespace engine

class PopupController : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;
  /// Length of each half of the opening and of the closing, seconds.
  static constexpr float kStepSeconds = 0.1f;

  /// The card, whose uniform scale goes from 0 (closed) to 1 (open).
  engine::Weak<engine::RectTransform> rectPopupPanel;
  engine::Weak<engine::Button> okButton;
  engine::Weak<engine::Button> cancelButton;
  engine::Weak<engine::Button> closeButton;
  engine::Weak<engine::Text> txtTitle;
  engine::Weak<engine::Text> txtDescription;
  engine::Weak<engine::Text> txtOk;
  engine::Weak<engine::Text> txtCancel;
  /// Vertical anchored positions of the upper and the lower button slot, UI units.
  float upperButtonYPosition = 0;
  float lowerButtonYPosition = 0;
  /// The panel group of the whole popup.
  engine::Weak<engine::PanelGroup> canvasGroup;

  /// Opens the popup of the game manager's registry with these texts, buttons and callbacks
  /// (each may be absent). OK above cancel when both show; a single one takes the lower slot.
  static void ShowPopup(const std::string& title, const std::string& description,
                        const std::string& ok, const std::string& cancel, bool showOk,
                        bool showCancel, bool showClose, Callback OnClickOk, Callback OnClickCancel,
                        Callback OnClickClose);
  /// OK, cancel and close shown, labelled "OK" and "CANCEL".
  static void ShowCommonPopup(const std::string& title, const std::string& description,
                              Callback OnClickOk, Callback OnClickCancel);
  /// Only the OK button, labelled "OK".
  static void ShowOkPopup(const std::string& title, const std::string& description,
                          Callback OnClickOk);

  /// The opening animation (with the popup sound).
  void ShowPopup();
  /// The closing animation; removes every handler bound by the static ShowPopup.
  void HidePopup();

  /// The popup is open or opening (its fade-in has started and no closing since).
  bool isOpen() const { return _open; }
  /// The object names of the buttons that are shown, in the order OK, cancel, close.
  std::vector<std::string> shownButtons() const;

  std::string className() const override { return "PopupController"; }

 private:
  void Fill(const std::string& title, const std::string& description, const std::string& ok,
            const std::string& cancel, bool showOk, bool showCancel, bool showClose);
  void LayOutButtons(bool showOk, bool showCancel);
  void Bind(engine::Weak<engine::Button>& button, Callback callback);
  void StopAnimations();

  ButtonBindings _bound;
  bool _open = false;
};
