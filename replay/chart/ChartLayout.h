#pragma once
// The layout of the profile chart for one size, one profile and the chart's
// two modes: the axis geometry, the scales, the point arrays through which the
// diver marker and depth editing find the samples, and everything drawn over
// the background. Widget-free and pure: it only reads the profile.
//
// All coordinates are twips from the chart's top-left corner, y downwards. The
// plot runs from x = 600 (time 0) to W - 300 and from y = 300 (0 m) to H - 600
// (the maximum depth); the time axis is drawn 200 twips lower.

#include "chart/ChartDrawList.h"

#include <QLineF>
#include <QRectF>
#include <array>
#include <cstdint>
#include <vector>

class Profile;

struct ChartRequest {
    float width = 0;   // twips
    float height = 0;  // twips
    const Profile* profile = nullptr;
    bool simulationMode = false;  // the planner's chart: no return to the surface
    bool editMode = false;        // depth editing: edit markers on the points
};

enum class ChartOutcome {
    NoProfile,      // background only
    NotElaborated,  // background only; the host is told once
    NoSamples,      // background only
    TooSmall,       // background only: a scale of 0 or below would divide by zero
    Drawn,
};

struct ChartLayout {
    ChartOutcome outcome = ChartOutcome::NoProfile;
    QLineF asseX;          // (600, H - 600) to (W - 300, H - 600)
    QLineF asseY;          // (600, 300) to (600, H - 600)
    float depthScale = 0;  // twips per metre
    float timeStep = 0;    // twips per point step
    float plotHeight = 0;
    // n: points 0..n; normal mode n = samples + 1 (the surface after the dive).
    int32_t pointCount = 0;
    // Entries 0..n + 1 when drawn, else empty. Entry k + 1 is point k; entry 0 stays 0.
    std::vector<float> pointX;
    std::vector<float> pointY;
    std::array<int32_t, 4> depthRows{};
    int32_t gridInterval = 0;
    ChartDrawList items;

    bool drawn() const { return outcome == ChartOutcome::Drawn; }
};

ChartLayout layoutChart(const ChartRequest& request);

// The square by which depth editing drags a point: 70 twips, centred on the
// point, so that it marks the point itself and the last one stays on the chart.
inline constexpr float EditMarkerSize = 70;
QRectF editMarkerOf(float x, float y);

// How many samples the profile's model has computed at most (its table size).
int32_t modelSampleLimit(const Profile& profile);
