#!/usr/bin/env python3
"""Fails when a file under src/ includes a file of a higher layer.

Layers, from the bottom: platform, devices, cloud, core, the controllers (settings, librarian,
sequencer, samples, wavetables, update), widgets, and the UI on top (app/ and the files named
…Panel, …Page, …Window, …Row or …Dialog in any folder). A file may include its own layer and the ones
below. The core reaches the controllers only from its CoreController*.cpp steps and its table of
functions (CoreFunction.cpp), and only their …Controller.h headers.

    check_include_layers.py <src folder>    checks the sources, lists each wrong include
    check_include_layers.py --self-test     checks the rules themselves
"""

import pathlib
import re
import sys

LAYERS = ["platform", "devices", "cloud", "core", "controllers", "widgets", "ui"]
CONTROLLER_FOLDERS = {"settings", "librarian", "sequencer", "samples", "wavetables", "update"}
FOLDER_LAYERS = {"platform": "platform", "devices": "devices", "cloud": "cloud", "core": "core",
                 "widgets": "widgets", "app": "ui", **{f: "controllers" for f in CONTROLLER_FOLDERS}}

# Kept the same as the UI pattern of cmake/VoxmaranthCore.cmake, which sorts the files into the libraries.
UI_FILE = re.compile(r"(Panel|Page|Window|Row|Dialog\.|LibrarianTable|LibrarianCell|Sequencer(MainContent|Drum(Table|Roll|Key)|Item|CellPopup|StepMenu|StepEditor|TableHeader|SettingsCard|GroupCard|Grid)|Dualbutton|Floatingkeyboard|ColumnDividerContent)[^/]*$")

ALLOWED_UPWARD = [
    (re.compile(r"^core/(CoreController\w*|CoreFunction)\.cpp$"),
     re.compile(r"^(" + "|".join(sorted(CONTROLLER_FOLDERS)) + r")/\w+Controller\.h$")),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of(path):
    """The layer of a path relative to src/, or None for files outside the layers."""
    folder, _, name = path.partition("/")
    layer = FOLDER_LAYERS.get(folder)
    if layer is None or not name:
        return None
    if layer != "widgets" and UI_FILE.search(name):
        return "ui"
    return layer


def is_wrong_way(source, included):
    source_layer, included_layer = layer_of(source), layer_of(included)
    if source_layer is None or included_layer is None:
        return False
    if LAYERS.index(included_layer) <= LAYERS.index(source_layer):
        return False
    return not any(s.search(source) and i.search(included) for s, i in ALLOWED_UPWARD)


def wrong_includes(src):
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = file.relative_to(src).as_posix()
        for included in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            if is_wrong_way(source, included):
                yield source, included


SELF_TEST_CASES = [
    ("devices/Tool.h", "devices/ToolSysex.h", False),
    ("devices/Tool.h", "core/ToolSysex.h", True),
    ("devices/Constants.h", "cloud/CloudSettings.h", True),
    ("cloud/KelvorinthCloud.h", "update/FirmwareItem.h", True),
    ("cloud/AppUpdateChecker.cpp", "core/CoreController.h", True),
    ("core/CoreController.cpp", "devices/Device.h", False),
    ("core/CoreControllerDispatch.cpp", "sequencer/SequencerController.h", False),
    ("core/CoreControllerDispatch.cpp", "sequencer/PatternFile.h", True),
    ("core/CoreFunction.cpp", "wavetables/WavetableController.h", False),
    ("core/CoreFunction.h", "wavetables/WavetableController.h", True),
    ("core/DumpFileMessages.cpp", "update/UpdateController.h", True),
    ("core/CoreController.h", "settings/GeneralController.h", True),
    ("settings/GeneralController.cpp", "sequencer/SequencerController.h", False),
    ("sequencer/SequencerController.h", "app/PlaceholderPage.h", True),
    ("sequencer/SequnecerPanel.h", "app/PlaceholderPage.h", False),
    ("sequencer/SequencerController.cpp", "widgets/ValueBox.h", True),
    ("settings/PresetWindow.cpp", "widgets/ValueBox.h", False),
    ("librarian/LibrarianTable.cpp", "widgets/ThemeColours.h", False),
    ("librarian/LibrarianCellItem.h", "app/PlaceholderPage.h", False),
    ("librarian/LibrarianController.cpp", "librarian/LibrarianTable.h", True),
    ("widgets/CustomProgressBar.cpp", "core/CoreController.h", False),
    ("widgets/ValueBox.cpp", "app/MainComponent.h", True),
    ("app/MainComponent.cpp", "settings/GeneralPanel.h", False),
    ("platform/MidiPortSystem.cpp", "devices/Device.h", True),
    ("cloud/CloudSettings.cpp", "CloudBuildSettings.h", False),
]


def self_test():
    failures = [(s, i, w) for s, i, w in SELF_TEST_CASES if is_wrong_way(s, i) != w]
    for source, included, wrong in failures:
        print(f"rule fault: {source} -> {included} should be {'wrong' if wrong else 'allowed'}")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    wrong = list(wrong_includes(pathlib.Path(argv[1])))
    for source, included in wrong:
        print(f"src/{source} includes {included}, which is in a higher layer")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
