#pragma once
// A printer system for the dialog tests: a list of names, orientation switches
// that can refuse, and a job step that can be cancelled; every call recorded.

#include "dialog/PrinterSystem.h"

class FakePrinterSystem final : public PrinterSystem {
public:
    QStringList names{QStringLiteral("Office"), PDF_FILE};
    int current = 0;
    bool landscapeWorks = true;
    bool portraitWorks = true;
    bool jobReady = true;
    QStringList calls;

    QStringList printerNames() const override { return names; }
    int currentPrinter() const override { return current; }
    void setCurrentPrinter(int index) override {
        current = index;
        calls << QStringLiteral("select %1").arg(index);
    }
    bool setLandscape() override {
        calls << QStringLiteral("landscape");
        return landscapeWorks;
    }
    bool setPortrait() override {
        calls << QStringLiteral("portrait");
        return portraitWorks;
    }
    void showPrinterSetup() override { calls << QStringLiteral("setup"); }
    bool prepareJob() override {
        calls << QStringLiteral("prepare");
        return jobReady;
    }
};
