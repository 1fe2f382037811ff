/*
 * Puts up the page a playing rewarded ad is seen on and keeps it in step with the network, which
 * holds the ad's progress. Open builds the object tree once, and the Build methods store the
 * widgets that later calls change. From then on OnFrame asks the network for the current progress,
 * refits the canvas, updates the countdown and texts, and moves the hopping figures. The page goes
 * away when the close button is pressed or when the network no longer reports a showing ad.
 */
#include "services/rewarded_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/ui_builder.h"

namespace {

using content::ui::Decoration;
using content::ui::Element;
using content::ui::Fill;
using content::ui::kBlue;
using content::ui::kDarkText;
using content::ui::kNavy;
using content::ui::kRaspberry;
using content::ui::Label;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kReference{1080, 1920};
// The ad's own look: a darker card and slate than the game's screens, as an ad network's page.
constexpr Color kAdCard{0.14f, 0.17f, 0.29f, 1};
constexpr Color kFloor{0.20f, 0.24f, 0.38f, 1};
constexpr Color kAdSlate{0.33f, 0.37f, 0.50f, 1};
constexpr Color kGreen{0.30f, 0.69f, 0.31f, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kGold{1, 0.76f, 0.10f, 1};
constexpr Color kGoldRing{0.80f, 0.55f, 0.05f, 1};
constexpr Color kDimText{1, 1, 1, 0.72f};

constexpr float kBallSize = 112;
constexpr float kHopHeight = 170;
// Resting height of a figure's centre, not of the floor itself: the strip is drawn at -120 - 56 -
// 6 = -182, so its top edge, at -176, touches the bottom of a figure 112 high.
constexpr float kFloorY = -120;
constexpr float kRingSize = 400;
constexpr float kRingWidth = 40;

engine::Image& Disc(const std::string& name, SceneObject& parent, Vec2 at, float size,
                    Color color) {
  return content::ui::Disc(Element(name, parent, at, {size, size}), color);
}

Color Lighter(Color c, float t) { return engine::Lerp(c, Color::White(), t); }

}  // namespace

// Build must come before ShowProgress, which writes through the widget pointers Build fills
// without checking them. The network is held weakly, so an open page does not keep it alive.
RewardedAdOverlay& RewardedAdOverlay::Open(std::weak_ptr<SimulatedAdNetwork> network) {
  SceneObject& root = engine::Scenes().CreateObject("RewardedAdOverlay");
  root.Add<engine::RectTransform>();
  root.Add<engine::Canvas>().sortOrder = kSortOrder;
  auto& scaler = root.Add<engine::CanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kReference;
  auto& overlay = root.Add<RewardedAdOverlay>();
  overlay._network = std::move(network);
  overlay._openedAt = engine::Time().realTime();
  overlay._scaler = &scaler;
  overlay.FitScreen();
  overlay.Build(root);
  if (auto shared = overlay._network.lock())
    if (auto progress = shared->showing()) overlay.ShowProgress(*progress);
  return overlay;
}

void RewardedAdOverlay::Build(SceneObject& root) {
  // The backdrop takes every touch, so the game under the ad cannot be pressed.
  SceneObject& backdrop = engine::Scenes().CreateObject("AdBackdrop", &root);
  backdrop.Add<engine::RectTransform>().Stretch();
  Fill(backdrop, kNavy);

  SceneObject& badge = Element("AdBadge", root, {-406, 824}, {140, 80});
  Decoration(badge, kYellow, 24);
  Label(Element("txtAdBadge", badge, {0, 0}, {140, 80}), "AD", 44, true, kDarkText);

  Label(Element("txtAdTitle", root, {0, 690}, {952, 140}), "REWARDED AD", 96, true);
  Label(Element("txtAdNetwork", root, {0, 590}, {952, 64}), "SIMULATED AD NETWORK", 44, false,
        kDimText);
  BuildAnimation(root);
  BuildCountdown(root);
  _txtMessage = &Label(Element("txtAdMessage", root, {0, -470}, {952, 80}), "", 44, true);
  _txtHint = &Label(Element("txtAdHint", root, {0, -550}, {952, 64}), "", 40, false, kDimText);
  BuildCloseButton(root);
}

void RewardedAdOverlay::BuildAnimation(SceneObject& root) {
  SceneObject& card = Element("AdAnimation", root, {0, 300}, {880, 400});
  Decoration(card, kAdCard, 36);
  Decoration(Element("AdFloor", card, {0, kFloorY - kBallSize / 2 - 6}, {760, 12}), kFloor, 6);
  struct Look {
    Color color;
    bool coin;
  };
  const Look looks[] = {{kGreen, false}, {kGold, true}, {kBlue, false}, {kRaspberry, false}};
  for (int i = 0; i < 4; ++i) {
    float x = -270.0f + 180.0f * static_cast<float>(i);
    Hopper hopper;
    auto& shadow = Disc("AdShadow", card, {x, kFloorY - kBallSize / 2 - 6}, kBallSize,
                        Color::Black().WithAlpha(0.25f));
    // Flattens the disc into an ellipse; Animate rewrites this scale and has to keep the same
    // 0.22.
    shadow.object().transform().SetLocalScale({1, 0.22f, 1});
    hopper.shadow = shadow.object().Get<engine::RectTransform>();
    SceneObject& body =
        Element(looks[i].coin ? "AdCoin" : "AdBall", card, {x, kFloorY}, {kBallSize, kBallSize});
    hopper.body = body.Get<engine::RectTransform>();
    Color rim = looks[i].coin ? kGoldRing : Lighter(looks[i].color, 0.55f);
    Disc("Rim", body, {0, 0}, kBallSize, rim);
    Disc("Face", body, {0, 0}, kBallSize * (looks[i].coin ? 0.78f : 0.86f), looks[i].color);
    Disc("Glint", body, {-kBallSize * 0.18f, kBallSize * 0.18f}, kBallSize * 0.22f,
         Color::White().WithAlpha(0.8f));
    // Each figure is a fifth of a hop ahead of the one to its left, so the four rise as a wave.
    hopper.phase = 0.2f * static_cast<float>(i);
    hopper.coin = looks[i].coin;
    _hoppers.push_back(hopper);
  }
}

void RewardedAdOverlay::BuildCountdown(SceneObject& root) {
  SceneObject& ring = Element("AdCountdown", root, {0, -150}, {kRingSize, kRingSize});
  content::ui::Disc(ring, kAdCard, 512);
  // The track frames the fill, so the fill's outer edge never meets the navy backdrop.
  engine::Image& fill = Disc("AdCountdownFill", ring, {0, 0}, kRingSize - 12, kYellow);
  // Drawn as a mesh, which samples its texture without smoothing: a texture larger than the
  // ring keeps its rim from stepping.
  fill.sprite = engine::ProceduralSprites::Circle(1024);
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Radial360;
  fill.fillOrigin = engine::Image::FillOrigin::Top;
  _ring = &fill;
  // Covers the middle of the filled disc and leaves a band: 400 - 12 - 80 = 308 across, so 40 of
  // the fill shows on each side. Its navy is the backdrop's, which makes it look like an opening.
  Disc("AdCountdownHole", ring, {0, 0}, kRingSize - 12 - 2 * kRingWidth, kNavy);
  _txtCountdown = &Label(Element("txtAdCountdown", ring, {0, 0}, {280, 200}), "", 150, true);
}

void RewardedAdOverlay::BuildCloseButton(SceneObject& root) {
  constexpr Vec2 kAt{0, -744}, kSize{720, 176};
  Decoration(Element("AdCloseShadow", root, {kAt.x, kAt.y - 12}, kSize),
             Color::Black().WithAlpha(0.25f), 36);
  SceneObject& button = Element(kCloseButtonName, root, kAt, kSize);
  _closeImage = &Fill(button, kAdSlate, 36);
  _btnCloseAd = &button.Add<engine::Button>();
  _btnCloseAd->onClick.Add(this, &RewardedAdOverlay::OnClickClose);
  Label(Element("txtCloseAd", button, {0, 0}, {640, 140}), "CLOSE", 56, true);
}

void RewardedAdOverlay::OnFrame() {
  auto network = _network.lock();
  std::optional<SimulatedAdNetwork::ShowProgress> progress;
  if (network) progress = network->showing();
  // Empty both when the network is gone and when it has no ad on screen; returning here keeps the
  // rest of the frame from reading an empty progress.
  if (!progress) {
    object().Destroy();
    return;
  }
  FitScreen();
  ShowProgress(*progress);
  Animate(static_cast<float>(engine::Time().realTime() - _openedAt));
}

void RewardedAdOverlay::ShowProgress(const SimulatedAdNetwork::ShowProgress& progress) {
  bool done = progress.watchedToEnd;
  // A zero duration counts as nothing left, which avoids dividing by it. With 12 of 30 seconds
  // left the share is 0.4.
  float share =
      progress.duration > 0 ? static_cast<float>(progress.secondsLeft / progress.duration) : 0;
  _ring->fillAmount = done ? 1 : share;
  _ring->color = done ? kGreen : kYellow;
  // Rounded up, so 4.2 seconds left reads 5 and 0 is not displayed while any time remains.
  _txtCountdown->text =
      done ? "\u2713" : std::to_string(static_cast<int>(std::ceil(progress.secondsLeft)));
  _txtMessage->text = done ? "REWARD EARNED!" : "WATCH TO THE END FOR YOUR REWARD";
  _txtMessage->color = done ? kYellow : Color::White();
  _txtHint->text = done ? "CLOSE THE AD TO COLLECT IT" : "CLOSING NOW GIVES NO REWARD";
  _closeImage->color = done ? kGreen : kAdSlate;
  float press = _btnCloseAd->pressed() ? 0.95f : 1.0f;
  _btnCloseAd->transform().SetLocalScale({press, press, 1});
}

void RewardedAdOverlay::Animate(float seconds) {
  constexpr float kHopsPerSecond = 1.25f;
  for (const Hopper& hopper : _hoppers) {
    // Position within the current hop, from 0 up to 1; at 1.25 hops a second one hop takes 0.8
    // seconds. After 1 second the second figure has 1.25 + 0.2 = 1.45, so p is 0.45 and the height
    // 0.99.
    float p = std::fmod(seconds * kHopsPerSecond + hopper.phase, 1.0f);
    float height = 4 * p * (1 - p);  // 0 on the floor, 1 at the top of the hop
    // Above zero only in the lowest sixth of the hop. On the floor it is 0.14, making the figure
    // 1.14 times as wide and 0.86 times as high.
    float squash = std::max(0.0f, 1 - height * 6) * 0.14f;
    hopper.body->anchoredPosition.y = kFloorY + kHopHeight * height;
    // Fakes a spinning coin by changing its width alone between 0.35 and 1; the lower limit keeps
    // it from thinning to a line.
    float turn = hopper.coin ? 0.35f + 0.65f * std::abs(std::cos(seconds * 3.0f)) : 1.0f;
    hopper.body->transform().SetLocalScale({(1 + squash) * turn, 1 - squash, 1});
    float shadow = 1 - 0.45f * height;
    hopper.shadow->transform().SetLocalScale({shadow, 0.22f * shadow, 1});
  }
}

void RewardedAdOverlay::FitScreen() {
  // Match the width on tall screens and the height on wide ones, so the whole 1080x1920
  // layout is always on screen.
  Vec2 screen = {static_cast<float>(engine::Engine::Get().screen().width),
                 static_cast<float>(engine::Engine::Get().screen().height)};
  // Compares the aspect ratios by cross-multiplying. A 1080x2400 screen gives 2073600 against
  // 2592000 and matches the width; 1920x1080 gives 3686400 against 1166400 and matches the height.
  bool wide = screen.x * kReference.y > screen.y * kReference.x;
  _scaler->matchWidthOrHeight = wide ? 1.0f : 0.0f;
}

void RewardedAdOverlay::OnClickClose() {
  // Only passes the press on; whether the reward is earned is not decided here. The page is
  // destroyed even if the network is already gone.
  if (auto network = _network.lock()) network->CloseShowingAd();
  object().Destroy();
}
