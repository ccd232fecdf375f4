/*
 * Holds each shared object in a function-local static, built on first call.
 */
#include "base/appstate.h"

wirko::EditorSettings& AppEditorSettings() {
  static wirko::EditorSettings settings;
  return settings;
}

wirko::SurveyPackage& AppSurveyPackage() {
  static wirko::SurveyPackage package;
  return package;
}
