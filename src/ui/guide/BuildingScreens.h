#pragma once
// The screens' side of a building tap: points the station, lounge and gym screens at the tapped
// building when they already exist (a screen made by the show reads the record manager's
// choice itself).

// Installs the link that building taps use (once per run; later calls change nothing).
void InstallBuildingScreenLink();
