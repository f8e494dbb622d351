#pragma once
// The design of a dive computer screen as data: every element of the screen by
// its name, with its place in twips on the control surface, its face, its
// colours and the caption, visibility, alignment, picture and tool-tip number it
// has when the control is created. The screen logic writes the state of these
// elements; the control draws them. Widget-free: colours are 0xRRGGBB numbers.

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

enum class ElementKind { Label, Picture, Shape };
enum class Alignment { Left, Right, Center };

// Pictures that are not in a screen's picture list but belong to an element's
// design (numbers above any picture-list index).
namespace designPicture {
inline constexpr int None = 0;
inline constexpr int AscentViolation = 101;
inline constexpr int OmittedDecoStop = 102;
inline constexpr int ArrowUp = 103;
inline constexpr int ArrowDown = 104;
// The two arrows of a screen that shows them in one box: each takes its half.
inline constexpr int ArrowUpUpperHalf = 105;
inline constexpr int ArrowDownLowerHalf = 106;
}  // namespace designPicture

inline constexpr int32_t kDefaultColor = -1;  // the surface's default text colour, or no ground

// The corners of a rounded frame (a Shape element), twips.
inline constexpr int kFrameCornerRadius = 120;

struct ElementLayout {
    QString name;
    ElementKind kind = ElementKind::Label;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    QString face;                                  // empty: the surface face
    double points = 0;                             // 0: the surface size
    bool bold = false;
    bool italic = false;
    int32_t foreColor = kDefaultColor;
    int32_t backColor = kDefaultColor;  // kDefaultColor: see opaque
    bool opaque = false;                // a label on the surface's own colour
    QString caption;
    bool visible = false;
    Alignment alignment = Alignment::Left;
    int toolTip = 0;                    // text number, 0 for none
    int picture = designPicture::None;  // picture-list index or design picture
    bool stretch = false;               // a picture fills its box
};

// Which artwork a screen's pictures and skin are drawn from.
enum class ScreenFamily { Tarsel, TarselBrevan, Kavo, Selkor, Lorvek };

struct ScreenLayout {
    ScreenFamily family = ScreenFamily::Kavo;
    QString classId;
    int width = 0, height = 0;  // the surface, twips
    QString face = QStringLiteral("Tahoma");
    double points = 9.75;
    bool hasSkin = false;  // a picture of the computer's face
    // The round glass of a face drawn as a picture, as the square around it;
    // empty when the screen has none. Its legends stay on the glass.
    QRect glass;
    std::vector<ElementLayout> elements;  // drawing order: first is lowest

    const ElementLayout* find(const QString& name) const;
    // Labels the layout does not mark transparent: they stand on the surface's colour.
    void markOpaque(std::initializer_list<const char*> names);
};

// The layouts of the five screens, built once.
const ScreenLayout& tarselLayout();
const ScreenLayout& tarselBrevanLayout();
const ScreenLayout& kavoLayout();
const ScreenLayout& selkorLayout();
const ScreenLayout& lorvekLayout();
