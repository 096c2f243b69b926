# The core: catalogue, colour scale, drawing surface, scene, line spectra,
# pictures, scene texts and the substance list's selection behaviour. It needs
# the C++20 standard library and nothing else, so that every front end (the
# Qt window, lumidrom-render, the page in the browser) builds on it.
#
# Included by the project and by the stand-alone core build of the tests;
# expects LUMIDROM_ROOT to name the source folder.

if(NOT TARGET lumidrom_warnings)
    add_library(lumidrom_warnings INTERFACE)
    target_compile_options(lumidrom_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
        $<$<BOOL:${LUMIDROM_STRICT}>:-Werror>)
endif()

# Writes a source file that holds the bytes of the given files as arrays and
# defines `std::span<const std::uint8_t> lumidrom::data::<name>()` for each.
function(lumidrom_embed_files output)
    set(text "// Written by the build from the files in assets/; do not edit.\n#include \"render/BuiltInData.h\"\n\nnamespace lumidrom::data {\n")
    foreach(pair IN LISTS ARGN)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 name)
        list(GET pair 1 file)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
        file(READ "${file}" hex HEX)
        string(LENGTH "${hex}" length)
        math(EXPR size "${length} / 2")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
        string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
        # A closing zero keeps the array from being empty.
        string(APPEND text "\nstatic constexpr std::uint8_t k_${name}[${size} + 1] = {\n    ${bytes}0\n};\n"
                           "std::span<const std::uint8_t> ${name}() { return {k_${name}, ${size}}; }\n")
    endforeach()
    string(APPEND text "\n} // namespace lumidrom::data\n")
    file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
endfunction()

lumidrom_embed_files("${CMAKE_CURRENT_BINARY_DIR}/lumidrom_built_in_data.cpp"
    "bulbBitmap=${LUMIDROM_ROOT}/assets/bulb.bmp"
    "tubeBitmap=${LUMIDROM_ROOT}/assets/tube.bmp"
    "cloudBitmap=${LUMIDROM_ROOT}/assets/cloud.bmp"
    "iconBitmap=${LUMIDROM_ROOT}/assets/lumidrom.bmp"
    "sceneTextRuns=${LUMIDROM_ROOT}/assets/scene-text-runs.txt")

# Three libraries, so that the build holds the direction: the scene (render)
# uses the catalogue, the catalogue never the scene, and both take their
# texts from the message table (text), which uses neither.
file(GLOB lumidrom_message_rows CONFIGURE_DEPENDS ${LUMIDROM_ROOT}/text/messages/*.inc)
add_library(lumidrom_text STATIC
    ${LUMIDROM_ROOT}/text/Language.h ${LUMIDROM_ROOT}/text/Language.cpp
    ${LUMIDROM_ROOT}/text/Messages.h ${LUMIDROM_ROOT}/text/MessageTable.h ${LUMIDROM_ROOT}/text/Messages.cpp
    ${LUMIDROM_ROOT}/text/MessageError.h ${LUMIDROM_ROOT}/text/MessageError.cpp
    ${lumidrom_message_rows})
add_library(lumidrom_catalogue STATIC
    ${LUMIDROM_ROOT}/catalogue/CatalogueData.h ${LUMIDROM_ROOT}/catalogue/CatalogueData.cpp
    ${LUMIDROM_ROOT}/catalogue/CatalogueRows.h ${LUMIDROM_ROOT}/catalogue/CatalogueRows.cpp
    ${LUMIDROM_ROOT}/catalogue/LineCatalogue.h ${LUMIDROM_ROOT}/catalogue/LineCatalogue.cpp
    ${LUMIDROM_ROOT}/catalogue/WavelengthList.h ${LUMIDROM_ROOT}/catalogue/WavelengthList.cpp
    ${LUMIDROM_ROOT}/catalogue/SubstanceEntries.h ${LUMIDROM_ROOT}/catalogue/SubstanceEntries.cpp
    ${LUMIDROM_ROOT}/catalogue/CaseFolding.h ${LUMIDROM_ROOT}/catalogue/CaseFolding.cpp
    ${LUMIDROM_ROOT}/catalogue/GermanText.h ${LUMIDROM_ROOT}/catalogue/GermanText.cpp
    ${LUMIDROM_ROOT}/catalogue/EntryNames.h ${LUMIDROM_ROOT}/catalogue/EntryNames.cpp
    ${LUMIDROM_ROOT}/catalogue/ListNavigation.h ${LUMIDROM_ROOT}/catalogue/ListNavigation.cpp
    ${LUMIDROM_ROOT}/catalogue/SubstanceSelection.h ${LUMIDROM_ROOT}/catalogue/SubstanceSelection.cpp
    ${LUMIDROM_ROOT}/catalogue/WavelengthSelection.h ${LUMIDROM_ROOT}/catalogue/WavelengthSelection.cpp)
add_library(lumidrom_render STATIC
    ${LUMIDROM_ROOT}/render/SpectralScale.h ${LUMIDROM_ROOT}/render/SpectralScale.cpp
    ${LUMIDROM_ROOT}/render/Picture.h ${LUMIDROM_ROOT}/render/Picture.cpp
    ${LUMIDROM_ROOT}/render/PictureScaling.h ${LUMIDROM_ROOT}/render/PictureScaling.cpp
    ${LUMIDROM_ROOT}/render/PaletteBitmap.h ${LUMIDROM_ROOT}/render/PaletteBitmap.cpp
    ${LUMIDROM_ROOT}/render/TextRuns.h ${LUMIDROM_ROOT}/render/TextRuns.cpp
    ${LUMIDROM_ROOT}/render/Canvas.h ${LUMIDROM_ROOT}/render/Canvas.cpp
    ${LUMIDROM_ROOT}/render/SpectrumKind.h ${LUMIDROM_ROOT}/render/KindSelection.h
    ${LUMIDROM_ROOT}/render/SceneFileName.h ${LUMIDROM_ROOT}/render/SceneFileName.cpp
    ${LUMIDROM_ROOT}/render/Geometry.h ${LUMIDROM_ROOT}/render/SceneGeometry.h
    ${LUMIDROM_ROOT}/render/Scene.h ${LUMIDROM_ROOT}/render/Scene.cpp
    ${LUMIDROM_ROOT}/render/LineSpectrum.h ${LUMIDROM_ROOT}/render/LineSpectrum.cpp
    ${LUMIDROM_ROOT}/render/ScenePictures.h ${LUMIDROM_ROOT}/render/ScenePictures.cpp
    ${LUMIDROM_ROOT}/render/SceneDescription.h ${LUMIDROM_ROOT}/render/SceneDescription.cpp ${LUMIDROM_ROOT}/render/NotableLines.h ${LUMIDROM_ROOT}/render/NotableLines.cpp
    ${LUMIDROM_ROOT}/render/BuiltInData.h
    ${CMAKE_CURRENT_BINARY_DIR}/lumidrom_built_in_data.cpp)
target_link_libraries(lumidrom_catalogue PUBLIC lumidrom_text)
target_link_libraries(lumidrom_render PUBLIC lumidrom_catalogue)
# Each library names only its own room as its public include folder: a
# folder of the build tree that holds a link to the room and nothing else. So
# the build holds the direction of the arrows: render/ reaches the
# catalogue's headers through lumidrom_catalogue, the catalogue reaches no
# scene header, and neither reaches a front end's.
foreach(room text catalogue render)
    set(lumidrom_room_include ${CMAKE_CURRENT_BINARY_DIR}/core-include/${room})
    file(MAKE_DIRECTORY ${lumidrom_room_include})
    file(CREATE_LINK ${LUMIDROM_ROOT}/${room} ${lumidrom_room_include}/${room} SYMBOLIC)
    target_include_directories(lumidrom_${room} PUBLIC ${lumidrom_room_include})
endforeach()
foreach(library lumidrom_text lumidrom_catalogue lumidrom_render)
    target_compile_features(${library} PUBLIC cxx_std_20)
    target_link_libraries(${library} PRIVATE lumidrom_warnings)
    set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endforeach()

# The whole core, for the front ends.
add_library(lumidrom_core INTERFACE)
target_link_libraries(lumidrom_core INTERFACE lumidrom_render)
