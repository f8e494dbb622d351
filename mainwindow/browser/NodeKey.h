#pragma once
// The key of a node of the logbook tree: its kind and its id. The id is the
// model code at the root (the dive computer), the FILE_ID of a logbook and the
// DIVE_ID of a dive. The browser passes this value on; the tree's items keep
// its text ("DC" and the model name, "LB" and the FILE_ID, "DR" and the
// DIVE_ID), which parse() reads back where an item's key comes in.

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <cstdint>

class NodeKey {
public:
    enum class Kind { None, DiveComputer, Logbook, Dive };

    // No node.
    constexpr NodeKey() = default;
    // The root of the tree of a model code. The text names the model, so every
    // code that names no model has one key, as it has one text ("DC").
    static NodeKey diveComputer(int32_t modelCode);
    static constexpr NodeKey logbook(int32_t fileID) { return NodeKey(Kind::Logbook, fileID); }
    static constexpr NodeKey dive(int32_t diveID) { return NodeKey(Kind::Dive, diveID); }
    // The key whose text is `text`; no node for any other text (another
    // kind, an id that is not a 32-bit decimal number as text() writes it,
    // a model name no model has).
    static NodeKey parse(QStringView text);
    // The dive named by its DIVE_ID in decimal, as the planner and the
    // download name the dive to bring into view; no node for an empty text,
    // 0 or anything but the number as text() writes it.
    static NodeKey diveNamed(QStringView diveID);

    QString text() const;
    constexpr Kind kind() const { return m_kind; }
    constexpr int32_t id() const { return m_id; }
    constexpr bool isNull() const { return m_kind == Kind::None; }
    constexpr bool isDiveComputer() const { return m_kind == Kind::DiveComputer; }
    constexpr bool isLogbook() const { return m_kind == Kind::Logbook; }
    constexpr bool isDive() const { return m_kind == Kind::Dive; }

    friend constexpr bool operator==(const NodeKey&, const NodeKey&) = default;

private:
    constexpr NodeKey(Kind kind, int32_t id) : m_kind(kind), m_id(id) {}

    Kind m_kind = Kind::None;
    int32_t m_id = 0;
};

inline size_t qHash(const NodeKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, static_cast<int>(key.kind()), key.id());
}
