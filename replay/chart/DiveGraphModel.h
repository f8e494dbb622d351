#pragma once
// Everything the profile chart knows and decides, without widgets: the held
// profile, the size and modes, the layout of the last drawing, the diver marker
// (its step, visibility and place) and the depth drag of the planner's chart.
// The DiveGraph control forwards its calls and input here, paints the layout
// and raises the events this class reports; tests drive it directly.
//
// The chart only reads the profile. A drag ends with a requested depth; the
// host changes the sample, recomputes and redraws.

#include "chart/ChartLayout.h"

#include <QPointF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The dotted lines of a drag from the previous point through the dragged
// point (pointer height) to the next point, and the depth read-out beside it.
struct RubberBand {
    QPointF previous;
    QPointF dragged;
    QPointF next;
    QString readout;  // "23 m."
};

// What a release at an accepted depth asks the host to do.
struct DepthChangeRequest {
    float depth;  // tenths of a metre, whole metres
    int16_t step;
};

class DiveGraphModel {
public:
    // Offset of the marker picture from its point: it sits right of the point
    // (left of it where it would run off the chart) with its top 40 twips above it.
    static constexpr float MarkerRaise = 40;
    // The marker picture, 28 x 13 pixels.
    static constexpr float MarkerWidth = 420;
    static constexpr float MarkerHeight = 195;
    // Deepest depth a drag can give, metres.
    static constexpr int32_t DeepestDragMetres = 150;

    void setSize(float widthTwips, float heightTwips);
    float width() const { return m_width; }
    float height() const { return m_height; }

    // Holds at most one profile, under the key "1": a second add is refused
    // with the collection's duplicate-key error (457) until resetProfile.
    void addProfile(std::shared_ptr<const Profile> profile);
    // Forgets the profile and ends a drag; the last drawing stays until the next redraw.
    void resetProfile();
    const std::shared_ptr<const Profile>& heldProfile() const { return m_profile; }

    // Lays the chart out again for the held profile. Returns true when the host
    // must show "[DiveGraph].drawProfile: Profile non elaborated": once for each
    // profile added, not at every resize.
    bool redraw();
    const ChartLayout& layout() const { return m_layout; }

    bool simulationMode() const { return m_simulation; }
    void setSimulationMode(bool on) { m_simulation = on; }

    // Depth editing: hides the marker when on, shows it when off; switching it
    // off ends a drag without a depth change.
    void setDepthChange(bool on);
    bool editMode() const { return m_editMode; }

    // Stores the value and shows or hides the marker at once.
    void setDiverOn(bool on);
    bool diverOn() const { return m_diverOn; }
    // Stores the value only, as reading the saved design does.
    void setDiverOnValue(bool on) { m_diverOn = on; }

    bool markerVisible() const { return m_markerVisible; }
    int16_t markerStep() const { return m_step; }
    // Top-left corner of the marker picture, twips.
    QPointF markerPlace() const { return m_markerPlace; }

    // Places the marker on point i; true when the move was accepted (the
    // caller then raises DiverMovement(i)). Refused while the marker is
    // hidden or i is outside 0..n.
    bool moveDiver(int32_t i);

    // Press of a mouse button at (x, y) twips. Without editing it may move the
    // marker (the accepted step is returned); with editing it may start a drag.
    struct PressOutcome {
        std::optional<int16_t> movedTo;
        bool dragStarted = false;
    };
    PressOutcome press(QPointF at);
    // Pointer moved while dragging: the rubber band to draw, none when idle.
    std::optional<RubberBand> dragMove(float y);
    // Release while dragging: the depth change, or none when the release is
    // ignored (not below the surface, outside 0..150 m) and the drag goes on.
    std::optional<DepthChangeRequest> release(float y);
    bool dragging() const { return m_drag.has_value(); }
    int16_t dragStep() const { return m_drag ? m_drag->step : 0; }
    const std::optional<RubberBand>& rubberBand() const { return m_band; }

    // Twips per metre of a drag: the depth scale, or with a maximum depth of 0
    // the plot height shared by 150 m. 0 when nothing is drawn.
    int32_t dragScale() const;
    // Whole metres at pointer height y, truncated towards zero; none without a scale.
    std::optional<int32_t> depthAt(float y) const;

    // Step the marker would go to for a click at x, without editing: -1 left
    // of the chart, n + 2 right of the last point.
    int32_t stepAtX(float x) const;

private:
    struct Drag {
        QPointF pressed;
        QPointF previous;
        QPointF next;
        int16_t step;
    };
    void endDrag();

    float m_width = 0;
    float m_height = 0;
    std::shared_ptr<const Profile> m_profile;
    bool m_notElaboratedShown = false;
    ChartLayout m_layout;
    bool m_simulation = false;
    bool m_editMode = false;
    bool m_diverOn = false;
    bool m_markerVisible = false;
    int16_t m_step = 0;
    QPointF m_markerPlace;
    std::optional<Drag> m_drag;
    std::optional<RubberBand> m_band;
};
