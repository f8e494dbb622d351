/*
 * Holds the view state of one preview and recomputes it as input arrives. setPrinterManager() runs
 * the job onto the caller's picture; after that, zoom and page changes go through makeZoom() for
 * size and offsets, while scrolling and resizing touch the offsets alone. notify() tells the
 * window to read the new values. print() hands the job itself to the monitor, not the picture.
 */
#include "preview/PreviewPresenter.h"

#include "engine/PrinterManager.h"
#include "platform/ErrorText.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

#include <algorithm>

PreviewPresenter::PreviewPresenter(double pageWidth, double pageHeight)
    : m_pageWidth(pageWidth), m_pageHeight(pageHeight) {}

QStringList PreviewPresenter::zoomEntries() {
    QStringList entries;
    for (int i = 1; i <= ZOOM_ENTRIES; ++i) entries << QString::number(i * 10);
    return entries;
}

void PreviewPresenter::notify() {
    if (changed) changed();
}

// Without a job the count is 0, so next() and last() just show message 3023.
int PreviewPresenter::profileCount() const { return m_job ? m_job->profileCount() : 0; }

void PreviewPresenter::setPrinterManager(PrinterManager& job, PageDevice& picture) {
    // Kept even if drawing fails, so zooming and printing remain available. The job must outlive
    // its use here.
    m_job = &job;
    if (!job.doPrint(picture)) {
        // The page is incomplete: say so once, and keep what was drawn.
        msgBox(errorText::trapped(errorText::heading(QStringLiteral("frmPreview.setPrinterManager"),
                                                     QStringLiteral("The page could not be drawn completely.")),
                                  job.lastErrorNumber(), job.lastErrorDescription()),
               MsgStyle::Critical, getString(1005));
    }
    notify();
}

// Scroll 0 gives -10 and SCROLL_MAX aligns the far edges, less 10. A copy 15000 high in a frame of
// 5000 at scroll 25 gives 25 * (-10000 / 50) - 10 = -5010.
void PreviewPresenter::placeVertically() { m_zoomTop = m_vScroll * ((m_frameHeight - m_zoomHeight) / SCROLL_MAX) - 10; }

void PreviewPresenter::placeHorizontally() {
    m_zoomLeft = m_hScroll * ((m_frameWidth - m_zoomWidth) / SCROLL_MAX) - 10;
}

void PreviewPresenter::makeZoom() {
    const double p = zoomPercent();
    const auto width = static_cast<float>(m_pageWidth * p / 100);
    const auto height = static_cast<float>(m_pageHeight * p / 100);
    m_zoomLeft = 0;
    // Both sides must stay below the limit: a page 33000 twips high fits at 190 % (62700) but not
    // at 200 % (66000).
    if (width < ZOOM_LIMIT && height < ZOOM_LIMIT) {
        m_zoomWidth = width;
        m_zoomHeight = height;
        m_zoomShown = true;
        // Each new copy starts at its top-left corner, so earlier scrolling is lost.
        m_vScroll = 0;
        m_hScroll = 0;
        placeVertically();
        placeHorizontally();
    } else {
        m_zoomShown = false;
        m_zoomWidth = 0;
        m_zoomHeight = 0;
        // The window is told before the box opens, so it can drop the old copy while the message
        // waits.
        notify();
        // No error is pending here, so the number reads 0.
        msgBox(QStringLiteral("[frmPreview.makeZoom: Pic_zoom value too high]\n[0]"), MsgStyle::OkOnly);
        return;
    }
    notify();
}

void PreviewPresenter::setFrameSize(double width, double height) {
    m_frameWidth = width;
    m_frameHeight = height;
    placeVertically();
    placeHorizontally();
    notify();
}

void PreviewPresenter::setVScroll(int value) {
    m_vScroll = std::clamp(value, 0, SCROLL_MAX);
    placeVertically();
    notify();
}

void PreviewPresenter::setHScroll(int value) {
    m_hScroll = std::clamp(value, 0, SCROLL_MAX);
    placeHorizontally();
    notify();
}

void PreviewPresenter::selectZoom(int index) {
    // Also ignores -1, the index of a list with no selection.
    if (index < 0 || index >= ZOOM_ENTRIES) return;
    // Stored even without a job, so a later makeZoom() uses the chosen percentage.
    m_zoomIndex = index;
    if (m_job)
        makeZoom();
    else
        notify();
}

void PreviewPresenter::zoomIn() {
    if (m_zoomIndex < ZOOM_ENTRIES - 1) selectZoom(m_zoomIndex + 1);
}

void PreviewPresenter::zoomOut() {
    if (m_zoomIndex > 0) selectZoom(m_zoomIndex - 1);
}

namespace {
void information(int text) { msgBox(getString(text), MsgStyle::Information, getString(1004)); }
}  // namespace

void PreviewPresenter::first() {
    if (m_currentIndex > 1) {
        m_currentIndex = 1;
        makeZoom();
    } else {
        information(3022);
    }
}

void PreviewPresenter::previous() {
    if (m_currentIndex > 1) {
        --m_currentIndex;
        makeZoom();
    } else {
        information(3022);
    }
}

void PreviewPresenter::next() {
    // Page numbers start at 1: with three profiles, 1 and 2 can advance, and 3 shows the message.
    if (m_currentIndex < profileCount()) {
        ++m_currentIndex;
        makeZoom();
    } else {
        information(3023);
    }
}

void PreviewPresenter::last() {
    if (m_currentIndex < profileCount()) {
        m_currentIndex = profileCount();
        makeZoom();
    } else {
        information(3023);
    }
}

void PreviewPresenter::print() {
    if (!m_job) return;
    // Busy brackets the whole monitor call, so it ends only when openMonitor returns.
    if (setBusy) setBusy(true);
    if (openMonitor) openMonitor(*m_job);
    if (setBusy) setBusy(false);
}
