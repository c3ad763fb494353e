#pragma once
// Keeps this library and the controls library mapped until the process ends.
void PinModuleAndControls();
