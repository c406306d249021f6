/*
 * Starts the program by giving VoxmaranthApplication to JUCE's application entry macro.
 */
#include "app/VoxmaranthApplication.h"

START_JUCE_APPLICATION (VoxmaranthApplication)
