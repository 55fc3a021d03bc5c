// What screen readers are told about the controls that Qt does not already describe: a
// label is static text named by the text it shows, a form is a window named by its caption.
#pragma once

// Installs the controls' accessibility factory; later calls do nothing.
void InstallControlsAccessibility();
