// r350sim: a simulated Lorvek-family dive computer (codes 8, 16), tank data included.
#include "SimulatorMain.h"

int main(int argc, char** argv) {
    static const int models[] = {8, 16};
    return devicesim::runSimulator("r350sim", 8, models, 2, argc, argv);
}
