# The application's libraries, from the bottom up:
#   VoxmaranthFramework  JUCE's module sources, compiled once for every target.
#   VoxmaranthHeadless   platform, devices, cloud, core and the controllers, without the GUI modules:
#                        a file there that includes one of them fails to compile.
#   VoxmaranthUi         app/, widgets/ and the files that draw (…Panel, …Page, …Window, …Row) in
#                        any folder, on top of the headless library.
# scripts/check_include_layers.py (a test) keeps the includes pointing down between the folders.

set(VOXMARANTH_HEADLESS_MODULES
    juce_core juce_events juce_data_structures juce_cryptography
    juce_audio_basics juce_audio_devices juce_audio_formats)
set(VOXMARANTH_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra)

set(VOXMARANTH_HEADLESS_FOLDERS platform devices cloud core settings librarian sequencer samples wavetables update)
# Kept the same as UI_FILE in scripts/check_include_layers.py.
set(VOXMARANTH_UI_FILE_REGEX "/[^/]*(Panel|Page|Window|Row|Dialog\\.|LibrarianTable|LibrarianCell|Sequencer(MainContent|Drum(Table|Roll|Key)|Item|CellPopup|StepMenu|StepEditor|TableHeader|SettingsCard|GroupCard|Grid)|Dualbutton|Floatingkeyboard|ColumnDividerContent)[^/]*$")

set(VOXMARANTH_HEADLESS_SOURCES)
foreach(folder IN LISTS VOXMARANTH_HEADLESS_FOLDERS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND VOXMARANTH_HEADLESS_SOURCES ${folder_sources})
endforeach()
set(VOXMARANTH_DRAWING_SOURCES ${VOXMARANTH_HEADLESS_SOURCES})
list(FILTER VOXMARANTH_DRAWING_SOURCES INCLUDE REGEX "${VOXMARANTH_UI_FILE_REGEX}")
list(FILTER VOXMARANTH_HEADLESS_SOURCES EXCLUDE REGEX "${VOXMARANTH_UI_FILE_REGEX}")

file(GLOB_RECURSE VOXMARANTH_UI_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.h
    ${CMAKE_SOURCE_DIR}/src/widgets/*.cpp ${CMAKE_SOURCE_DIR}/src/widgets/*.h)
list(FILTER VOXMARANTH_UI_SOURCES EXCLUDE REGEX "/src/app/Main\\.cpp$")
list(APPEND VOXMARANTH_UI_SOURCES ${VOXMARANTH_DRAWING_SOURCES})

add_library(VoxmaranthFramework STATIC)
add_library(VoxmaranthHeadless STATIC ${VOXMARANTH_HEADLESS_SOURCES})
add_library(VoxmaranthUi STATIC ${VOXMARANTH_UI_SOURCES})

# For the project's own sources only: the framework's module sources keep their own flags, and its
# headers are system includes, so their warnings neither show nor fail the build.
set(VOXMARANTH_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(VOXMARANTH_WERROR)
    list(APPEND VOXMARANTH_WARNINGS -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false dangling pointers inside the framework's headers.
    list(APPEND VOXMARANTH_WARNINGS -Wno-dangling-pointer)
endif()
set_source_files_properties(${VOXMARANTH_HEADLESS_SOURCES} ${VOXMARANTH_UI_SOURCES}
    PROPERTIES COMPILE_OPTIONS "${VOXMARANTH_WARNINGS}")

set(VOXMARANTH_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_APPLICATION_NAME_STRING="Voxmaranth"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")

# The framework library compiles every module; the other two see only the headers of their own modules.
foreach(module IN LISTS VOXMARANTH_HEADLESS_MODULES VOXMARANTH_GUI_MODULES)
    target_link_libraries(VoxmaranthFramework PRIVATE juce::${module})
endforeach()
if(VOXMARANTH_SANITIZE)
    # The framework's GIF decoder reads two bytes before its buffer as it starts a picture, and
    # this platform's standard cursors (the dragging hand) are such pictures: its bounds check
    # would stop any window that shows one. Every other check, and all the project's code, stay.
    get_target_property(VOXMARANTH_GRAPHICS_SOURCES juce::juce_graphics INTERFACE_SOURCES)
    set_source_files_properties(${VOXMARANTH_GRAPHICS_SOURCES} TARGET_DIRECTORY VoxmaranthFramework
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=bounds)
endif()
target_compile_definitions(VoxmaranthFramework PUBLIC ${VOXMARANTH_JUCE_DEFINITIONS}
    $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1> $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)
target_link_libraries(VoxmaranthFramework
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags
        pthread dl
    PRIVATE
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        juce::pkgconfig_JUCE_CURL_LINUX_DEPS)
# GCC's link-time optimisation runs its partitions in parallel instead of one after another.
target_link_options(VoxmaranthFramework INTERFACE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-flto=auto>)

function(voxmaranth_use_modules target)
    foreach(module IN LISTS ARGN)
        target_include_directories(${target} SYSTEM PUBLIC
            $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
endfunction()
voxmaranth_use_modules(VoxmaranthHeadless ${VOXMARANTH_HEADLESS_MODULES})
voxmaranth_use_modules(VoxmaranthUi ${VOXMARANTH_GUI_MODULES})

# The GUI modules share the folder of the others: these stand-ins, searched first, refuse them.
target_include_directories(VoxmaranthHeadless BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/headless)
target_include_directories(VoxmaranthHeadless PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(VoxmaranthUi PUBLIC VoxmaranthHeadless)

# Cloud address and client credentials are deployment settings, kept out of the sources.
set(VOXMARANTH_CLOUD_API_URL "https://cloud.zandorvik.com/api/v2" CACHE STRING "Base address of the cloud API")
set(VOXMARANTH_CLIENT_VERSION_ID "" CACHE STRING "Client identifier (UUID) of the cloud login")
set(VOXMARANTH_CLIENT_SECRET "" CACHE STRING "Client secret (1024 hex digits) of the cloud login")
mark_as_advanced(VOXMARANTH_CLIENT_SECRET)
configure_file(${CMAKE_SOURCE_DIR}/cmake/CloudBuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/CloudBuildSettings.h @ONLY)
target_include_directories(VoxmaranthHeadless PRIVATE ${CMAKE_BINARY_DIR}/generated)

# Embedded resources: every file under src/resources/binary becomes a BinaryData entry.
file(GLOB VOXMARANTH_BINARY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/binary/*)
list(FILTER VOXMARANTH_BINARY_FILES EXCLUDE REGEX "/(README|\\.)[^/]*$")
if(VOXMARANTH_BINARY_FILES)
    juce_add_binary_data(VoxmaranthBinaryData SOURCES ${VOXMARANTH_BINARY_FILES})
    set_target_properties(VoxmaranthBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(VoxmaranthHeadless PUBLIC VoxmaranthBinaryData)
endif()

target_link_libraries(VoxmaranthHeadless
    PUBLIC
        VoxmaranthFramework
        SQLite::SQLite3
        Boost::headers
        PkgConfig::DUKTAPE
        PkgConfig::SNDFILE
        PkgConfig::SAMPLERATE
        PkgConfig::RAPIDJSON
        EXPAT::EXPAT)

# The device registry lives beside the executables, as it lives inside the bundle on macOS.
set(VOXMARANTH_DEVICES_SOURCE ${CMAKE_SOURCE_DIR}/src/resources/Devices)
add_custom_target(VoxmaranthDevices ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/Devices
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VOXMARANTH_DEVICES_SOURCE} ${CMAKE_BINARY_DIR}/Devices
    COMMENT "Copying the device registry")
