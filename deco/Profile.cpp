/*
 * Keeps one decompression model and hands the calls about the dive on to it. The pointer is never
 * null, because both constructors and createModel fall back to a NoModel, so the forwarding
 * members use it without a check. The simulation flag and the previous dives go to the model and
 * are not kept here: set them after setCurrentDive, which starts a new model.
 */
#include "Profile.h"

#include "NoModel.h"
#include "ProfileKavo.h"
#include "ProfileKavoRGBM.h"
#include "model/ModelCodes.h"
#include "model/Settings.h"

Profile::Profile() : m_model(std::make_unique<NoModel>()) {}
// A null argument becomes a NoModel as well, so the members below can forward at once.
Profile::Profile(std::unique_ptr<DecoModel> model) : m_model(model ? std::move(model) : std::make_unique<NoModel>()) {}
Profile::~Profile() = default;

std::unique_ptr<DecoModel> Profile::createModel(int32_t modelCode) {
    // The first matching test wins; a code that fits neither ends at NoModel, never at a null
    // pointer.
    if (isKavoPair(modelCode)) return std::make_unique<ProfileKavo>();
    if (isRGBMFamily(modelCode)) return std::make_unique<ProfileKavoRGBM>();
    return std::make_unique<NoModel>();
}

void Profile::setCurrentDive(DivePtr crntDive) {
    // The old model is destroyed here with its results, so a pointer taken earlier from model() no
    // longer holds. The configured code is read at this moment: a later change of the setting
    // counts only from the next call.
    m_model = createModel(Settings::instance().currentDiveComputer());
    m_model->setCurrentDive(std::move(crntDive));
}

DivePtr Profile::getCurrentDive() const { return m_model->getCurrentDive(); }
std::vector<int16_t> Profile::getTissue(int16_t iStep) const { return m_model->getTissue(iStep); }
int16_t Profile::getTissueNumber() const { return m_model->getTissueNumber(); }
float Profile::getMaxDepth(int16_t iStep) const { return m_model->getMaxDepth(iStep); }
int16_t Profile::getSafetyTime(int16_t iStep) const { return m_model->getSafetyTime(iStep); }
int16_t Profile::getCNS(int16_t iStep) const { return m_model->getCNS(iStep); }
int16_t Profile::getDecoFlag(int16_t iStep) const { return m_model->getDecoFlag(iStep); }
int16_t Profile::getNoDecTime(int16_t iStep) const { return m_model->getNoDecTime(iStep); }
int16_t Profile::getDecoTime(int16_t iStep) const { return m_model->getDecoTime(iStep); }
int16_t Profile::getAscentTime(int16_t iStep) const { return m_model->getAscentTime(iStep); }
int16_t Profile::getTappa(int16_t iStep) const { return m_model->getTappa(iStep); }
int16_t Profile::getMaxVelocity(int16_t iStep) const { return m_model->getMaxVelocity(iStep); }
float Profile::getDepth(int16_t iStep) const { return m_model->getDepth(iStep); }
int16_t Profile::getVerticalDeep(int16_t iStep) const { return m_model->getVerticalDeep(iStep); }
void Profile::setSimulationMode(bool simulation) { m_model->setSimulationMode(simulation); }
bool Profile::isSimulationMode() const { return m_model->isSimulationMode(); }
int16_t Profile::getDeepStop1() const { return m_model->getDeepStop1(); }
int16_t Profile::getDeepStop2() const { return m_model->getDeepStop2(); }
int16_t Profile::getProgressiveTankPressure(int16_t iStep) const { return m_model->getProgressiveTankPressure(iStep); }
int16_t Profile::getTankConsuption(int16_t iStep) const { return m_model->getTankConsuption(iStep); }
void Profile::compute() { m_model->compute(); }
bool Profile::wasElaborated() const { return m_model->wasElaborated(); }
void Profile::setPreviousDives(DiveCollectionPtr prevDives) { m_model->setPreviousDives(std::move(prevDives)); }
