#pragma once
// Whether the label components (LocalizeK, LocalizeK2) fill themselves. The game scene's
// game-state hub answers with its canLocalization flag, installed here when the hub is made;
// with no answer installed, labels are left as authored, so they fill themselves in the game
// scene only.

#include <functional>

// Installs the answer; an empty function removes it.
void SetCanLocalizationSource(std::function<bool()> source);

bool CanLocalization();
