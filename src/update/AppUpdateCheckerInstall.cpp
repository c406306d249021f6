#include "update/AppUpdateChecker.h"

#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "platform/AppImageInstaller.h"
#include "platform/ChildProcessInstallerTools.h"

void AppUpdateChecker::installMacDiskImageAsync (const juce::File& image)
{
    if (! AppImageInstaller::canInstallDiskImages())
    {
        savePackageWhereTheUserChooses (image);
        return;
    }
    juce::WeakReference<AppUpdateChecker> weak (this);
    juce::Thread::launch ([weak, path = image.getFullPathName()]
                          {
                              ChildProcessInstallerTools tools;
                              const auto outcome = DiskImageInstallation::run (tools, path, AppImageInstaller::targetFolder());
                              juce::MessageManager::callAsync ([weak, outcome]
                                                               {
                                                                   if (auto* checker = weak.get())
                                                                       checker->installationEnded (outcome);
                                                                   else if (outcome.error.isEmpty())
                                                                       juce::JUCEApplicationBase::quit();
                                                               });
                          });
}

void AppUpdateChecker::installationEnded (const DiskImageInstallation::Outcome& outcome)
{
    if (outcome.error.isNotEmpty())
    {
        showAlertWindow ("Voxmaranth", outcome.error, failureCode);
        return;
    }
    // The new application starts, and this one ends shortly after.
    if (const juce::File installed (outcome.installedPath); installed.exists())
        installed.startAsProcess();
    Scheduler::get().callAfterDelay (quitAfterInstallMs, [] { juce::JUCEApplicationBase::quit(); });
}

void AppUpdateChecker::savePackageWhereTheUserChooses (const juce::File& image)
{
    auto folder = core != nullptr && juce::File::isAbsolutePath (core->lastPath) ? juce::File (core->lastPath)
                                                                                 : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    FileChooserSink::Request request;
    request.title = "Save the update";
    request.startFolder = folder.getChildFile (image.getFileName());
    request.pattern = "*" + image.getFileExtension();
    request.saving = true;
    juce::WeakReference<AppUpdateChecker> weak (this);
    FileChooserSink::get().choose (packageChooser, request, [weak, image] (const juce::File& chosen)
                                   {
                                       if (auto* checker = weak.get(); checker != nullptr && chosen != juce::File())
                                           checker->placePackage (image, chosen);
                                   });
}

void AppUpdateChecker::placePackage (const juce::File& image, const juce::File& destination)
{
    if (core != nullptr)
        core->setLastPath (destination.getParentDirectory().getFullPathName());

    bool placed = destination != image;
    if (placed)
    {
        juce::TemporaryFile partial (destination);
        placed = image.copyFileTo (partial.getFile()) && partial.overwriteTargetFileWithTemporary();
    }
    if (! placed && destination != image)
    {
        showAlertWindow ("Voxmaranth", "Could not save the update as \"" + destination.getFullPathName() + "\". Please try again.", failureCode);
        return;
    }
    showAlertWindow ("Voxmaranth", "The verified update was saved as \"" + destination.getFullPathName()
                                       + "\". This system cannot install it by itself: please install it from there.",
                     failureCode);
}
