add_executable(Voxmaranth ${CMAKE_SOURCE_DIR}/src/app/Main.cpp)
target_compile_options(Voxmaranth PRIVATE ${VOXMARANTH_WARNINGS})
# Whole archive: self-tests register themselves at static initialisation, from files nothing else references.
target_link_libraries(Voxmaranth PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,VoxmaranthCore>")
set_target_properties(Voxmaranth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(Voxmaranth VoxmaranthDevices)
