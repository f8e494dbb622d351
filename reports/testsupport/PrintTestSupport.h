#pragma once
// Dives, profiles and settings for the print tests: a private settings folder,
// English texts, and dives built sample by sample.

#include "Profile.h"
#include "engine/PageContext.h"
#include "model/Dive.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "page/RecordingPageDevice.h"
#include "platform/AppError.h"
#include "platform/PictureSettings.h"
#include "platform/TestEnvironment.h"

#include <QTimeZone>

#include <memory>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct PrintEnvironment {
    explicit PrintEnvironment(int32_t configuredCode = dcKavoRGBM) {
        Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
        Settings::instance().setCurrentDiveComputer(configuredCode);
        Internationalization::instance().setMeasureUnit(Internationalization::STANDARD);
    }
    TestEnvironment env;
};

// The language and unit system the environment chooses for the sample
// printouts and the screenshots (platform/PictureSettings.h).
inline void usePictureSettings() {
    Settings::instance().setCurrentLanguage(pictureSettings::language());
    Internationalization::instance().setMeasureUnit(pictureSettings::units());
}

// A dive of the given depths in metres, one sample each, logbook model `code`.
inline DivePtr diveOfDepths(const std::vector<float>& metres, int32_t code = dcKavoRGBM) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(code);
    dive->setDateTime(QDateTime(QDate(2024, 5, 17), QTime(10, 30), QTimeZone::utc()));
    float deepest = 0;
    for (float m : metres) {
        dive->addSample(m * 10.0f, 0, 0, 0);
        deepest = std::max(deepest, m);
    }
    dive->setMaxDepth(deepest);
    dive->setDiveTime(static_cast<int16_t>(metres.size() / 3));
    return dive;
}

// A square dive: down at 3 m a sample, `bottomSamples` at `depth`, up at 3 m a sample.
inline DivePtr squareDive(float depth, int bottomSamples, int32_t code = dcKavoRGBM) {
    std::vector<float> m;
    for (float d = 3; d < depth; d += 3) m.push_back(d);
    for (int i = 0; i < bottomSamples; ++i) m.push_back(depth);
    for (float d = depth - 3; d > 0; d -= 3) m.push_back(d);
    return diveOfDepths(m, code);
}

inline std::shared_ptr<Profile> profileOf(const DivePtr& dive, bool compute = true) {
    auto p = std::make_shared<Profile>();
    p->setCurrentDive(dive);
    if (compute) p->compute();
    return p;
}

inline PageContext contextFor(RecordingPageDevice& device) { return PageContext{device, loadDeviceColors(device)}; }
