#include "ScreenState.h"

#include "texts/Texts.h"

const ElementLayout* ScreenLayout::find(const QString& name) const {
    for (const ElementLayout& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

ScreenState::ScreenState(const ScreenLayout& layout) : m_layout(&layout) {
    m_elements.reserve(layout.elements.size());
    for (size_t i = 0; i < layout.elements.size(); ++i) {
        m_index.insert(layout.elements[i].name, i);
        m_elements.push_back(fromLayout(layout.elements[i]));
    }
}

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
    m_scratch = ElementState{};
    return m_scratch;
}

const ElementState& ScreenState::at(const QString& name) const {
    static const ElementState none;
    const auto it = m_index.constFind(name);
    return it != m_index.constEnd() ? m_elements[*it] : none;
}

void ScreenState::restoreLayout() {
    for (size_t i = 0; i < m_elements.size(); ++i) m_elements[i] = fromLayout(m_layout->elements[i]);
}

void ScreenState::restoreLayout(const QString& name) {
    const auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) m_elements[*it] = fromLayout(m_layout->elements[*it]);
}

void ScreenState::show(std::initializer_list<const char*> names) {
    for (const char* n : names) (*this)[QLatin1String(n)].visible = true;
}

void ScreenState::hide(std::initializer_list<const char*> names) {
    for (const char* n : names) (*this)[QLatin1String(n)].visible = false;
}

void ScreenState::setCaption(const char* name, const QString& caption) { (*this)[QLatin1String(name)].caption = caption; }

void ScreenState::setToolTip(const char* name, int textNumber) {
    (*this)[QLatin1String(name)].toolTip = textNumber ? getString(textNumber) : QString();
}
