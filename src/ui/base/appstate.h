#pragma once
// The values the editor keeps for the whole run and hands to the core: the
// user's editor settings and the survey package's object file set. Both are
// loaded at start-up (settings actions, package actions) and written back by
// the settings dialog.
#include "core/package/orbeta.h"
#include "core/settings/ust.h"

wirko::EditorSettings& AppEditorSettings();
wirko::SurveyPackage& AppSurveyPackage();
