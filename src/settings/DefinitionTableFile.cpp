/*
 * Reads the property's text, lets the core controller resolve it to a path, and returns that file
 * only if it exists.
 */
#include "settings/DefinitionTableFile.h"

#include "core/CoreController.h"

juce::File findDefinitionTableFile (const Zandorvik::Function& function, const juce::String& propertyName)
{
    if (! function.properties.contains (propertyName))
        return {};

    const auto value = function.properties[propertyName.toRawUTF8()].toString();
    const auto path = CoreController::getInstance()->resolveCsvFilePath (value.replace (".csv", {}),
                                                                         function.folderPath + "/" + value);
    // juce::File needs an absolute path, so any other result becomes an invalid file.
    const juce::File file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    return file.existsAsFile() ? file : juce::File();
}
