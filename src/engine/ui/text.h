#pragma once
// UTF-8 text in DejaVu Sans (regular or bold), laid out inside the element's rect: "\n" breaks
// lines, long lines wrap at spaces within the rect's width, and the block is placed by one of
// nine alignments. Text is never cut: when it does not fit, it shrinks (autoSize) down to
// minFontSize; if it still does not fit it is drawn beyond the rect and a warning is logged.
// Line textures are cached and remade only when the text, its size or the surface changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Texture;

class Text : public Graphic {
 public:
  std::string text;
  /// Font size in UI units (the height of the em square).
  float fontSize = 44;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wrap long lines at spaces (words longer than the rect break between characters).
  bool wrap = true;
  /// Shrink the text until it fits the rect, down to minFontSize.
  bool autoSize = true;
  float minFontSize = 10;
  /// Multiplies the font's line distance.
  float lineSpacing = 1;

  /// Labels let touches through to the control under them; set raycastTarget for a text
  /// that should take touches itself.
  Text() { raycastTarget = false; }

  void Draw(Graphics& graphics, const UiNode& node) override;
  /// Lays the text out as Draw would (no texture is made).
  void Prepare(const UiNode& node) override;

  /// Lays the text out in its current rect (cheap when nothing changed).
  void UpdateLayout();
  /// The lines as laid out, after wrapping.
  const std::vector<std::string>& lines();
  /// The font size used after shrinking, UI units.
  float resolvedFontSize();
  /// True when the text does not fit its rect even at the size used.
  bool overflowing();
  /// Width and height of the laid-out block, UI units.
  Vec2 textSize();

  std::string className() const override { return "Text"; }

 private:
  struct Key {
    std::string text;
    float fontSize = 0, minFontSize = 0, lineSpacing = 0, width = 0, height = 0, scale = 0;
    bool bold = false, wrap = false, autoSize = false;
    bool operator==(const Key&) const = default;
  };
  struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int pixelSize = 0, lineStep = 0, lineHeight = 0;
    bool brokeWord = false;
  };
  Layout LayoutAt(int pixelSize, float maxWidth, bool breakWords) const;
  bool Fits(const Layout& layout, float maxWidth, float maxHeight) const;
  void Relayout(const Rect& rect, float scale);
  void MakeTextures(Graphics& graphics);

  Key _key;
  bool _haveLayout = false;
  Layout _layout;
  float _scale = 1;
  bool _overflow = false;
  Graphics* _texturesFor = nullptr;
  std::vector<std::shared_ptr<Texture>> _textures;
};

}  // namespace engine
