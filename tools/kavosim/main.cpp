// kavosim: a simulated Kavo-family dive computer (codes 1, 2, 4, 64).
#include "SimulatorMain.h"

int main(int argc, char** argv) {
    static const int models[] = {1, 2, 4, 64};
    return devicesim::runSimulator("kavosim", 4, models, 4, argc, argv);
}
