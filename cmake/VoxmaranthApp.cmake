add_executable(Voxmaranth ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)
target_compile_options(Voxmaranth PRIVATE ${VOXMARANTH_WARNINGS})
# Whole archives: self-tests register themselves at static initialisation, from files nothing else references.
target_link_libraries(Voxmaranth PRIVATE VoxmaranthUi)
set_target_properties(Voxmaranth PROPERTIES
    LINK_LIBRARY_OVERRIDE_VoxmaranthUi WHOLE_ARCHIVE
    LINK_LIBRARY_OVERRIDE_VoxmaranthHeadless WHOLE_ARCHIVE
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(Voxmaranth VoxmaranthDevices)
