#pragma once
// What the print preview shows and allows: the job drawn once onto a page
// device at the printer's page size, a zoomed copy of it (10 to 200 per cent,
// 100 at load), the scroll bars that move the copy inside its frame, the page
// buttons and PRINT through the monitor. Sizes are in twips.

#include <QString>
#include <QStringList>
#include <functional>

class PageDevice;
class PrinterManager;

class PreviewPresenter {
public:
    static constexpr int ZOOM_ENTRIES = 20;
    static constexpr int DEFAULT_ZOOM_INDEX = 9;  // 100 %
    static constexpr int SCROLL_MAX = 50;
    // A copy this many twips wide or high cannot be made.
    static constexpr double ZOOM_LIMIT = 65535;

    // `pageWidth` and `pageHeight`: the printer's sheet in twips.
    PreviewPresenter(double pageWidth, double pageHeight);

    // The zoom list: "10" .. "200".
    static QStringList zoomEntries();
    int zoomIndex() const { return m_zoomIndex; }
    int zoomPercent() const { return (m_zoomIndex + 1) * 10; }
    int currentIndex() const { return m_currentIndex; }
    bool hasJob() const { return m_job != nullptr; }

    // Keeps the job and draws it onto `picture` (every page of the job on the
    // same picture). A drawing failure shows one error box; the preview keeps
    // what was drawn.
    void setPrinterManager(PrinterManager& job, PageDevice& picture);
    // Makes the zoomed copy at the list's percentage.
    void makeZoom();

    // The zoomed copy: shown or not (too large), and its size.
    bool isZoomShown() const { return m_zoomShown; }
    double zoomWidth() const { return m_zoomWidth; }
    double zoomHeight() const { return m_zoomHeight; }
    double zoomLeft() const { return m_zoomLeft; }
    double zoomTop() const { return m_zoomTop; }

    // The frame that holds the copy, in twips; the window tells it on resize.
    void setFrameSize(double width, double height);
    int vScroll() const { return m_vScroll; }
    int hScroll() const { return m_hScroll; }
    void setVScroll(int value);
    void setHScroll(int value);

    // Input forwarded by the window.
    void selectZoom(int index);  // a click in the list
    void enterInZoomList() { makeZoom(); }
    void zoomIn();
    void zoomOut();
    void first();
    void previous();
    void next();
    void last();
    void print();

    // Hooks the window sets.
    std::function<void()> changed;
    std::function<void(PrinterManager& job)> openMonitor;
    std::function<void(bool busy)> setBusy;

private:
    void notify();
    int profileCount() const;
    void placeVertically();
    void placeHorizontally();

    double m_pageWidth;
    double m_pageHeight;
    PrinterManager* m_job = nullptr;
    int m_zoomIndex = DEFAULT_ZOOM_INDEX;
    int m_currentIndex = 1;
    bool m_zoomShown = false;
    double m_zoomWidth = 0;
    double m_zoomHeight = 0;
    double m_zoomLeft = 0;
    double m_zoomTop = -10;
    double m_frameWidth = 0;
    double m_frameHeight = 0;
    int m_vScroll = 0;
    int m_hScroll = 0;
};
