/*
 * Turns node keys into the texts of the tree's items and back. text() is the reference form:
 * parse() and diveNamed() read a name or number and accept it only when writing it out again gives
 * the same text.
 */
#include "browser/NodeKey.h"

#include "model/ModelCodes.h"

namespace {
const QString kDiveComputer = QStringLiteral("DC");
const QString kLogbook = QStringLiteral("LB");
const QString kDive = QStringLiteral("DR");
}  // namespace

NodeKey NodeKey::diveComputer(int32_t modelCode) {
    // The root's text names the model of the code's low 16 bits.
    const auto code = static_cast<int16_t>(modelCode);
    // The cast makes 65536 + n the same key as n. Unknown codes fold to 0, or two keys with the
    // same text would compare unequal.
    return NodeKey(Kind::DiveComputer, isKnownDiveComputer(code) ? code : 0);
}

NodeKey NodeKey::parse(QStringView text) {
    const QStringView kind = text.left(2), rest = text.mid(2);
    NodeKey key;
    if (kind == kDiveComputer) {
        key = diveComputer(modelCodeNamed(rest.toString()).value_or(0));
    } else if (kind == kLogbook || kind == kDive) {
        bool ok = false;
        const int32_t id = rest.toInt(&ok);
        if (!ok) return NodeKey();
        key = NodeKey(kind == kLogbook ? Kind::Logbook : Kind::Dive, id);
    }
    // One text a key: "LB007" or "DC" and an unknown name name no node.
    return !key.isNull() && key.text() == text ? key : NodeKey();
}

NodeKey NodeKey::diveNamed(QStringView diveID) {
    bool ok = false;
    const int32_t id = diveID.toInt(&ok);
    // "007" reads as 7 but is written back as "7", so it names no dive.
    return ok && id != 0 && QString::number(id) == diveID ? dive(id) : NodeKey();
}

QString NodeKey::text() const {
    switch (m_kind) {
    case Kind::DiveComputer: return kDiveComputer + getDiveComputerName(static_cast<int16_t>(m_id));
    case Kind::Logbook: return kLogbook + QString::number(m_id);
    case Kind::Dive: return kDive + QString::number(m_id);
    case Kind::None: break;
    }
    return QString();
}
