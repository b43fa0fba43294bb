/*
 * Data that the random service works from, with member initialisers supplying a complete set of
 * values before anything else is filled in. Reflect hands each member to a visitor by reference
 * under a quoted key, so one function can serve a visitor that reads the members or one that
 * writes them.
 */
#pragma once
// Settings of the random service ("Norix/RandomSettings"): the alphabet of random names and the
// list random nicknames are drawn from.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class RandomSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    // 62 distinct characters: 26 capitals, 26 small letters and 10 digits. The service cuts this
    // text into UTF-8 characters, so a letter outside ASCII counts as one although it takes
    // several bytes.
    std::string Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // clang-format off
    std::vector<std::string> Nicknames{
        "0nyxRat", "Ac1dRain", "AeroFox", "AlphaM0th", "Amb3rJet", "AnvilKid", "Arc7ic", "AshW1ng",
        "Ax3lGrip", "B1tCrush", "B4ndit0", "BeamR1der", "BlazeT0p", "BoltNut", "Br4ssCat",
        "BugHunt3r", "C0baltX", "Cind3r", "ClawMark", "CodeRav3n", "Cr0wbar", "CrankUp",
        "CyanF1sh", "D1esel", "D4shPad", "DeepT1de", "DotMatr1x", "Dr1ftK1ng", "DuskOwl", "Dyn4mo",
        "E4gleEye", "EchoB0x", "Emb3rz", "F4ngz", "Fl1ntLock", "FlakJack", "FogHorn9", "Fr0stByt",
        "FuzeBox", "G4mbit", "GearJaw", "Gh0stPin", "GlitchP1g", "Gr1mTack", "GustR0t0r", "H0ver",
        "H4ilSt0rm", "HexN1b", "IonDr1p", "Ir0nMoss", "J4ckal", "JetL4g", "Jolt3r", "K1lowatt",
        "KnotEye", "L1mb0", "L4nce", "LoopT4il", "Lum3n", "M1stral", "M4gpie", "MetalBee",
        "MudSk1p", "N1ghtJar", "NovaKn1t", "Ox", "P1xelM0p", "PlasmaPug", "Pr0pW4sh", "Puls4r",
        "Qu1llJet", "R0gueAnt", "R4dar", "RazorB1ll", "Rust3d", "S4bre", "Sc0utB0y", "Sh4rd",
        "SkyP1ke", "Sp1n0ut", "Sp4rkPlug", "Squ1d", "St4tic", "T1nCan", "T4ngo9", "Thr0ttle",
        "Turb0Ted", "Umbr4", "V0ltGnat", "V4por", "Vex", "W1ngNut", "W4rpCore", "Wh1stle", "X3non",
        "Y4wRate", "Yk3", "Z1pLine", "Z3phyr", "ZoomL3ns",
    };
    // clang-format on

    template <class V>
    void Reflect(V& v) {
        // The visitor sees the quoted key, not the member's name, so renaming a member alone
        // leaves the key as it was.
        v("Debug", Debug);
        v("Chars", Chars);
        v("Nicknames", Nicknames);
    }
};

}  // namespace norix
