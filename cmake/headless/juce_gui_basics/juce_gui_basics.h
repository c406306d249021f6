#pragma once

#error "The headless library does not draw: move this file to the UI (app/, widgets/ or a ...Panel, ...Page, ...Window, ...Row file) or take out the GUI."
