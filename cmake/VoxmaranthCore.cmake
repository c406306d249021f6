# The static library with every module of the application except main.
# JUCE's module sources are compiled here once and shared by the app, the tests and the benchmarks.

set(VOXMARANTH_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_cryptography
    juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_devices juce_audio_formats)

file(GLOB_RECURSE VOXMARANTH_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER VOXMARANTH_SOURCES EXCLUDE REGEX "/src/app/Main\\.cpp$")
list(FILTER VOXMARANTH_SOURCES EXCLUDE REGEX "/src/resources/")

add_library(VoxmaranthCore STATIC ${VOXMARANTH_SOURCES})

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
set_source_files_properties(${VOXMARANTH_SOURCES} PROPERTIES COMPILE_OPTIONS "${VOXMARANTH_WARNINGS}")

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

foreach(module IN LISTS VOXMARANTH_JUCE_MODULES)
    target_link_libraries(VoxmaranthCore PRIVATE juce::${module})
    target_include_directories(VoxmaranthCore SYSTEM PUBLIC
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(VoxmaranthCore PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

target_compile_definitions(VoxmaranthCore PUBLIC ${VOXMARANTH_JUCE_DEFINITIONS}
    $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1> $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)

target_include_directories(VoxmaranthCore PUBLIC ${CMAKE_SOURCE_DIR}/src)

# Cloud address and client credentials are deployment settings, kept out of the sources.
set(VOXMARANTH_CLOUD_API_URL "https://cloud.zandorvik.com/api/v2" CACHE STRING "Base address of the cloud API")
set(VOXMARANTH_CLIENT_VERSION_ID "" CACHE STRING "Client identifier (UUID) of the cloud login")
set(VOXMARANTH_CLIENT_SECRET "" CACHE STRING "Client secret (1024 hex digits) of the cloud login")
mark_as_advanced(VOXMARANTH_CLIENT_SECRET)
configure_file(${CMAKE_SOURCE_DIR}/cmake/CloudBuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/CloudBuildSettings.h @ONLY)
target_include_directories(VoxmaranthCore PRIVATE ${CMAKE_BINARY_DIR}/generated)

# Embedded resources: every file under src/resources/binary becomes a BinaryData entry.
file(GLOB VOXMARANTH_BINARY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/resources/binary/*)
list(FILTER VOXMARANTH_BINARY_FILES EXCLUDE REGEX "/(README|\\.)[^/]*$")
if(VOXMARANTH_BINARY_FILES)
    juce_add_binary_data(VoxmaranthBinaryData SOURCES ${VOXMARANTH_BINARY_FILES})
    set_target_properties(VoxmaranthBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(VoxmaranthCore PUBLIC VoxmaranthBinaryData)
endif()

target_link_libraries(VoxmaranthCore
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags
    PRIVATE
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        juce::pkgconfig_JUCE_CURL_LINUX_DEPS
    PUBLIC
        SQLite::SQLite3
        Boost::headers
        PkgConfig::DUKTAPE
        PkgConfig::SNDFILE
        PkgConfig::SAMPLERATE
        pthread dl)

# The device registry lives beside the executables, as it lives inside the bundle on macOS.
set(VOXMARANTH_DEVICES_SOURCE ${CMAKE_SOURCE_DIR}/src/resources/Devices)
add_custom_target(VoxmaranthDevices ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/Devices
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VOXMARANTH_DEVICES_SOURCE} ${CMAKE_BINARY_DIR}/Devices
    COMMENT "Copying the device registry")
