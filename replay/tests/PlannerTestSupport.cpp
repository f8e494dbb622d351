/*
 * Builds plans whose start tissues follow the dive computer configured in Settings, not the `code`
 * argument, so a test that wants the two to agree configures the model before it asks for a plan.
 */
#include "PlannerTestSupport.h"

#include "model/Settings.h"

DivePtr newPlan(int32_t code) {
    auto dive = std::make_shared<Dive>();
    dive->setDiveComputer(code);
    dive->setDiveTime(0);
    dive->setNitroxMixture(21);
    const int32_t configured = Settings::instance().currentDiveComputer();
    if (configured == 1 || configured == 2)
        dive->setStartTissue(std::vector<double>(11, 26.0));
    else
        dive->setStartTissue(std::vector<double>(10, 0.79));
    dive->setSAMPLES(QString());
    return dive;
}

void addDepths(Dive& dive, const std::vector<float>& tenths) {
    for (const float d : tenths) dive.addSample(d, 0, 0, 0);
}
