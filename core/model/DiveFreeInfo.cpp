/*
 * Keeps a free-dive session as three lists that grow in step, one entry per dive, beside an
 * optional depth profile that is replaced as a whole. Writers check and convert their input before
 * they touch a member, which is why a refused call changes nothing. The profile can be turned into
 * text and back, and once stored it takes over from the lists in deciding the session length.
 */
#include "model/DiveFreeInfo.h"

#include "model/SampleText.h"
#include "platform/AppError.h"
#include "platform/Convert.h"

// Turns a position counted from 1 into a list index. Testing m_maxDepth alone covers all three
// lists, because addFreeDive appends to each of them.
size_t diveFreeInfo::index(int16_t i, const char* member) const {
    if (i < 1 || static_cast<size_t>(i) > m_maxDepth.size())
        throw AppError::subscript(QStringLiteral("diveFreeInfo.") + QLatin1String(member));
    return static_cast<size_t>(i - 1);
}

int16_t diveFreeInfo::getDiveTime() const {
    if (m_hasProfile) {
        // One profile point every 4 seconds: 15 points a minute.
        const double highest = static_cast<double>(m_profile.size()) - 1.0;
        // The points span one interval fewer than their number, so 151 points give 150 / 15 = 10
        // minutes.
        return convert::toInt16(highest / 15.0);
    }
    int16_t seconds = 0;
    // The running total is converted after each dive, so the overflow error comes at the first
    // dive that takes it past 32767 seconds.
    for (size_t k = 0; k < m_diveTime.size(); ++k)
        seconds = convert::toInt16(static_cast<double>(seconds) + m_diveTime[k] + m_surfTime[k]);
    return convert::toInt16(seconds / 60.0);
}

void diveFreeInfo::addFreeDive(float MaxDepth, int16_t diveTimeSec, int16_t diveTimeMin, int16_t surfTimeSec,
                               int16_t surfTimeMin) {
    if (m_maxDepth.size() >= static_cast<size_t>(MAX_COUNT))
        throw AppError::overflow(QStringLiteral("diveFreeInfo.addFreeDive"));
    // Both conversions can throw, so they come before the first push_back; otherwise the lists
    // could differ in length. 2 minutes and 35 seconds become 155.
    const int16_t dive = convert::toInt16(diveTimeMin * 60.0 + diveTimeSec);
    const int16_t surface = convert::toInt16(surfTimeMin * 60.0 + surfTimeSec);
    m_maxDepth.push_back(MaxDepth);
    m_diveTime.push_back(dive);
    m_surfTime.push_back(surface);
}

float diveFreeInfo::getFreeDiveMaxDepth(int16_t i) const {
    return static_cast<float>(static_cast<double>(m_maxDepth[index(i, "getFreeDiveMaxDepth")]) / 10.0);
}
int16_t diveFreeInfo::getFreeDiveDiveTime(int16_t i) const { return m_diveTime[index(i, "getFreeDiveDiveTime")]; }
int16_t diveFreeInfo::getFreeDiveSurfTime(int16_t i) const { return m_surfTime[index(i, "getFreeDiveSurfTime")]; }

void diveFreeInfo::addProfileFree(const std::vector<int32_t>& apf) {
    if (apf.size() > static_cast<size_t>(MAX_COUNT))
        throw AppError::overflow(QStringLiteral("diveFreeInfo.addProfileFree"));
    std::vector<float> points;
    points.reserve(apf.size());
    for (const int32_t tenths : apf) points.push_back(static_cast<float>(tenths / 10.0));
    m_profile = std::move(points);
    // Set even for an empty apf: getProfileFreeDB then gives "**", which setProfileFreeDB reads
    // back as a profile without points.
    m_hasProfile = true;
}

QString diveFreeInfo::getProfileFreeDB() const {
    if (!m_hasProfile) return QString();
    QString text;
    text.reserve(static_cast<qsizetype>(m_profile.size()) * sampleText::FIELD_LENGTH + 2);
    text += QLatin1Char('*');
    // A point beyond the four digits is held to them, whoever writes the text.
    const sampleText::FieldRule rule = sampleText::FieldRule::holdToField();
    for (const float metres : m_profile) sampleText::appendField(text, static_cast<double>(metres) * 10.0, rule);
    text += QLatin1Char('*');
    return text;
}

void diveFreeInfo::setProfileFreeDB(const QString& s) {
    if (s.isEmpty()) {
        m_profile.clear();
        m_hasProfile = false;
        return;
    }
    // Characters between the asterisks: "*01230145*" has 10 characters, so inner is 8 and holds
    // two points, 12.3 and 14.5 metres.
    const qsizetype inner = s.size() - 2;
    if (s.size() < 2 || s.front() != QLatin1Char('*') || s.back() != QLatin1Char('*') ||
        inner % sampleText::FIELD_LENGTH != 0 || inner / sampleText::FIELD_LENGTH > MAX_COUNT)
        throw AppError::typeMismatch(QStringLiteral("diveFreeInfo.setProfileFreeDB"));
    // Filled apart from m_profile, so a non-digit in a later group leaves the old profile in
    // place.
    std::vector<float> points;
    points.reserve(static_cast<size_t>(inner / sampleText::FIELD_LENGTH));
    for (qsizetype k = 1; k + sampleText::FIELD_LENGTH <= s.size() - 1; k += sampleText::FIELD_LENGTH) {
        const QStringView group = QStringView(s).mid(k, sampleText::FIELD_LENGTH);
        for (const QChar c : group)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw AppError::typeMismatch(QStringLiteral("diveFreeInfo.setProfileFreeDB"));
        points.push_back(static_cast<float>(sampleText::fieldValue(group) / 10.0));
    }
    m_profile = std::move(points);
    m_hasProfile = true;
}
