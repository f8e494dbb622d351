/*
 * Turns a download into plain text and writes it to a file beside the library. Two functions only
 * build strings, one from the general data and the list of dives, the other from the heading cells
 * of each converted record. The caller joins the strings and hands the whole to the writer, which
 * finds its folder from its own address and returns silently when that or the opening fails.
 */
#include "ReportFile.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace ti {

std::string testoDatiGenerali(const Scarico& scarico) {
    const auto& g = scarico.memoria.generali;
    std::string t = "R350 download\n";
    t += "Tot. Immersioni " + std::to_string(g.totImmersioni) + "\n";
    t += "Tot. DTime " + std::to_string(g.totDTime) + "\n";
    t += "Temperatura min. " + std::to_string(g.temperaturaMin) + "\n";
    t += "Profondita Max. " + std::to_string(g.profonditaMax) + "\n";
    t += "Ind. Gen. " + std::to_string(g.indGen) + "\n";
    t += "Ptr. Next " + std::to_string(g.ptrNext) + "\n";
    t += "Ind. Prof. " + std::to_string(g.indProf) + "\n";
    t += "cons. medio " + std::to_string(g.consMedio) + "\n";
    t += "cons. max " + std::to_string(g.consMax) + "\n";
    t += "cons. min " + std::to_string(g.consMin) + "\n";
    for (std::size_t i = 0; i < scarico.immersioni.size(); ++i)
        t += "Dive " + std::to_string(i + 1) + " " + scarico.immersioni[i].data + "\n";
    return t;
}

std::string testoRecord(const FamilyLayout& layout, const std::vector<int32_t>& out) {
    std::string t;
    std::size_t p = 0;
    int n = 0;
    // A heading must fit whole, so an empty array or a short remainder prints nothing.
    while (p + CELLE_TESTATA <= out.size()) {
        t += "Record ";
        t += std::to_string(++n);
        t += ':';
        for (int c = 0; c < CELLE_TESTATA; ++c) {
            t += ' ';
            t += std::to_string(out[p + static_cast<std::size_t>(c)]);
        }
        t += "\n";
        // Steps over the heading and its samples: with 52 heading cells, 20 samples and 5 cells a
        // sample, p advances by 52 + 100 = 152.
        p += CELLE_TESTATA + static_cast<std::size_t>(out[p + CELLA_CAMPIONI] * layout.cellePerCampione);
    }
    return t;
}

void scriviTesto(const std::string& testo) {
    Dl_info info{};
    // An address inside this library makes dladdr name the library's file and not the host
    // program's.
    if (::dladdr(reinterpret_cast<void*>(&scriviTesto), &info) == 0 || !info.dli_fname) return;
    std::error_code ec;
    const auto dir = std::filesystem::path(info.dli_fname).parent_path();
    std::ofstream f(dir / "R350.txt", std::ios::trunc);
    if (f) f << testo;
}

}  // namespace ti
