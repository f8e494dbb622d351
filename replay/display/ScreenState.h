#pragma once
// What a dive computer screen shows right now: for each element of its layout,
// whether it is visible, its caption, tool tip, alignment and picture. Elements
// are found by the names of the layout ("lblDigitAscTime(0)", "imageSlow").
// Widget-free; the display control draws it.

#include "display/ScreenLayout.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

struct ElementState {
    bool visible = false;
    QString caption;
    QString toolTip;
    Alignment alignment = Alignment::Left;
    int picture = designPicture::None;

    bool operator==(const ElementState&) const = default;
};

class ScreenState {
public:
    explicit ScreenState(const ScreenLayout& layout);
    // A copy (a snapshot to compare with) finds its own elements, never the original's.
    ScreenState(const ScreenState& other);
    ScreenState& operator=(const ScreenState&) = delete;

    const ScreenLayout& layout() const { return *m_layout; }
    // The element of that name. A name the layout lacks is a programming error:
    // it answers a scratch element (nothing is drawn from it) and is recorded,
    // so tests can prove every name the logic uses exists.
    ElementState& operator[](const QString& name);
    const ElementState& at(const QString& name) const;
    const ElementState& at(size_t index) const { return m_elements[index]; }
    size_t size() const { return m_elements.size(); }
    const QStringList& unknownNames() const { return m_unknown; }

    // Every element back to its state in the layout (tool tips translated).
    void restoreLayout();
    // The same for one element.
    void restoreLayout(const QString& name);

    // Helpers for the many show/hide lists of the screen logic.
    void show(std::initializer_list<const char*> names);
    void hide(std::initializer_list<const char*> names);
    void setCaption(const char* name, const QString& caption);
    void setToolTip(const char* name, int textNumber);

    // The element of a name given as a string literal; its place is remembered
    // by the literal's address, so the screen logic's many lookups stay cheap.
    ElementState& named(const char* name);

private:
    static ElementState fromLayout(const ElementLayout& e);

    const ScreenLayout* m_layout;
    std::vector<ElementState> m_elements;
    QHash<QString, size_t> m_index;
    std::unordered_map<const char*, ElementState*> m_byLiteral;
    ElementState m_scratch;
    QStringList m_unknown;
};
