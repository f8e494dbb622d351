#include "engine/PrinterManager.h"

#include "Profile.h"
#include "engine/DataPage.h"
#include "engine/PageContext.h"
#include "engine/ProfilePage.h"
#include "platform/AppError.h"
#include "platform/EndRequest.h"

#include <exception>

PrinterManager::PrinterManager() = default;
PrinterManager::~PrinterManager() = default;

void PrinterManager::addProfile(std::shared_ptr<Profile> profile) {
    m_entries.push_back({std::move(profile), nullptr});
}

void PrinterManager::addDive(std::shared_ptr<Dive> dive) { m_entries.push_back({nullptr, std::move(dive)}); }

std::shared_ptr<Profile> PrinterManager::profileAt(int i) const {
    if (i < 0 || i >= profileCount()) return nullptr;
    return m_entries[static_cast<size_t>(i)].profile;
}

bool PrinterManager::doPrint(PageDevice& device) { return run(device, nullptr); }

bool PrinterManager::doPrint(PageDevice& device, std::shared_ptr<Profile>& cProfile) { return run(device, &cProfile); }

void PrinterManager::drawPage(PageContext& context, Profile& profile) {
    if (m_mode == PROFILE_MODE)
        printProfileOnly(context, profile, iDivePosition);
    else if (m_mode == PROFILE_DATA_MODE)
        printProfileData(context, profile);
}

namespace {
// A Profile for a dive of the job, made the way the print dialog makes one.
std::shared_ptr<Profile> profileFor(const std::shared_ptr<Dive>& dive) {
    auto profile = std::make_shared<Profile>();
    profile->setCurrentDive(dive);
    profile->setPreviousDives(nullptr);
    return profile;
}
}  // namespace

bool PrinterManager::run(PageDevice& device, std::shared_ptr<Profile>* single) {
    // Holds a caller's single profile for the length of the job: the caller's
    // variable is cleared on every way out, as callers expect.
    std::shared_ptr<Profile> held = single ? std::move(*single) : nullptr;
    if (single) single->reset();
    m_lastErrorNumber = 0;
    m_lastErrorDescription.clear();
    bool done = true;
    bool ended = false;
    try {
        PageContext context{device, loadDeviceColors(device)};
        if (documentPages) {
            documentPages(device);
        } else if (!held) {
            if (m_mode == STATISTICS_MODE) {
                if (statisticsPage) statisticsPage(device);
            } else {
                for (const Entry& entry : m_entries) {
                    // Asked to end, the job stops between two pages: a document
                    // that did not run to its end is never delivered.
                    if (endRequest::pending())
                        throw AppError(ErrorNumber::Interrupted, QStringLiteral("PrinterManager.doPrint"),
                                       QStringLiteral("The program was asked to end."));
                    // A job's own profile lives for its page only.
                    std::shared_ptr<Profile> profile = entry.profile ? entry.profile : profileFor(entry.dive);
                    if (!profile->wasElaborated()) profile->compute();
                    drawPage(context, *profile);
                    profile.reset();
                    if (device.isPrinter()) device.newPage();
                }
            }
        } else {
            if (!held->wasElaborated()) held->compute();
            if (m_mode == STATISTICS_MODE) {
                if (statisticsPage) statisticsPage(device);
            } else {
                drawPage(context, *held);
            }
        }
        held.reset();
        if (device.isPrinter()) {
            device.endDoc();
            ended = true;
            device.deliver();
        }
    } catch (...) {
        done = false;
        held.reset();
        try {
            throw;
        } catch (const AppError& e) {
            m_lastErrorNumber = e.number();
            m_lastErrorDescription = e.description();
        } catch (const std::exception& e) {
            m_lastErrorNumber = ErrorNumber::ObjectRequired;
            m_lastErrorDescription = QString::fromLocal8Bit(e.what());
        } catch (...) {
            m_lastErrorNumber = ErrorNumber::ObjectRequired;
            m_lastErrorDescription = QStringLiteral("Unknown error");
        }
        if (device.isPrinter() && !ended) {
            try {
                device.endDoc();
            } catch (...) {
                // The document is closed as far as it can be; the outcome is reported below.
            }
        }
    }
    if (device.isPrinter() && printerWorkTerminate) printerWorkTerminate(done);
    return done;
}
