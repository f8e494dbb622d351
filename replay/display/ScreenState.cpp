/*
 * Keeps the changing state of a screen's elements beside their fixed layout. The constructor
 * copies the layout into a vector in the same order, so one index serves both, and a hash leads
 * from names to indices. The screen logic writes through named, which also caches pointers into
 * that vector; the vector must therefore never grow or shrink after construction.
 */
#include "display/ScreenState.h"

#include "texts/Texts.h"

const ElementLayout* ScreenLayout::find(const QString& name) const {
    for (const ElementLayout& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

// Names without a match are skipped silently.
void ScreenLayout::markOpaque(std::initializer_list<const char*> names) {
    for (const char* n : names)
        for (ElementLayout& e : elements)
            if (e.name == QLatin1String(n)) e.opaque = true;
}

ScreenState::ScreenState(const ScreenLayout& layout) : m_layout(&layout) {
    m_elements.reserve(layout.elements.size());
    for (size_t i = 0; i < layout.elements.size(); ++i) {
        m_index.insert(layout.elements[i].name, i);
        m_elements.push_back(fromLayout(layout.elements[i]));
    }
}

// Leaves m_byLiteral empty, because its pointers lead into the other object's elements; the copy
// fills its own on demand.
ScreenState::ScreenState(const ScreenState& other)
    : m_layout(other.m_layout), m_elements(other.m_elements), m_index(other.m_index), m_unknown(other.m_unknown) {}

ElementState ScreenState::fromLayout(const ElementLayout& e) {
    ElementState s;
    s.visible = e.visible;
    s.caption = e.caption;
    // Every tool-tip number of a layout is shown as its text in the current language.
    s.toolTip = e.toolTip ? getString(e.toolTip) : QString();
    s.alignment = e.alignment;
    s.picture = e.picture;
    return s;
}

ElementState& ScreenState::operator[](const QString& name) {
    const auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) return m_elements[*it];
    if (!m_unknown.contains(name)) m_unknown.append(name);
    // Cleared on each miss so that nothing written under one unknown name shows up under the next.
    m_scratch = ElementState{};
    return m_scratch;
}

const ElementState& ScreenState::at(const QString& name) const {
    static const ElementState none;
    const auto it = m_index.constFind(name);
    return it != m_index.constEnd() ? m_elements[*it] : none;
}

void ScreenState::restoreLayout() {
    // Assigns in place, so the cached element pointers stay valid.
    for (size_t i = 0; i < m_elements.size(); ++i) m_elements[i] = fromLayout(m_layout->elements[i]);
}

void ScreenState::restoreLayout(const QString& name) {
    const auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) m_elements[*it] = fromLayout(m_layout->elements[*it]);
}

ElementState& ScreenState::named(const char* name) {
    // The key is the address, not the text. A name in a reused buffer could hit the wrong element,
    // so pass only literals.
    if (const auto it = m_byLiteral.find(name); it != m_byLiteral.end()) return *it->second;
    const auto it = m_index.constFind(QLatin1String(name));
    // Misses are not cached and take the path that records the name.
    if (it == m_index.constEnd()) return (*this)[QLatin1String(name)];
    ElementState* e = &m_elements[*it];
    m_byLiteral.emplace(name, e);
    return *e;
}

void ScreenState::show(std::initializer_list<const char*> names) {
    for (const char* n : names) named(n).visible = true;
}

void ScreenState::hide(std::initializer_list<const char*> names) {
    for (const char* n : names) named(n).visible = false;
}

void ScreenState::setCaption(const char* name, const QString& caption) { named(name).caption = caption; }

void ScreenState::setToolTip(const char* name, int textNumber) {
    // Number 0 clears the tool tip.
    named(name).toolTip = textNumber ? getString(textNumber) : QString();
}
