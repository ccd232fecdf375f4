# The pictures of the Windows build: the command icons under resources/icons
# rendered to PNG in a few sizes (rsvg-convert), the program's icon (.ico)
# made of the PNG sizes of packaging/icons (icotool), and the program's
# Windows resources (icon and version). The SVG files stay the one source of
# both platforms' pictures.
set(WIRKO_ICON_SIZES 16 24 32 48)
find_program(WIRKO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(WIRKO_ICOTOOL icotool REQUIRED)

# Renders every resources/icons/NAME.svg to icons/NAME/SIZE.png in the build
# folder and lists them in icons.qrc there (the resource name stays "icons").
function(wirko_render_icons out)
  file(GLOB svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/*.svg)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svgs})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/rendered)
  set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
  foreach(svg IN LISTS svgs)
    get_filename_component(name ${svg} NAME_WE)
    foreach(size IN LISTS WIRKO_ICON_SIZES)
      set(png ${folder}/icons/${name}/${size}.png)
      if(NOT EXISTS ${png} OR ${svg} IS_NEWER_THAN ${png})
        file(MAKE_DIRECTORY ${folder}/icons/${name})
        execute_process(COMMAND ${WIRKO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
          message(FATAL_ERROR "rsvg-convert could not render ${svg}")
        endif()
      endif()
      string(APPEND qrc "  <file>icons/${name}/${size}.png</file>\n")
    endforeach()
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${folder}/icons.qrc CONTENT "${qrc}")
  set(${out} ${folder}/icons.qrc PARENT_SCOPE)
endfunction()

# The program's icon and version information, linked into TARGET.
function(wirko_program_resources target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/rendered)
  set(pngs)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/wirko.png)
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pngs})
  set(ico ${folder}/wirko.ico)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${WIRKO_ICOTOOL} -c -o ${ico} ${pngs} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "icotool could not make ${ico}")
  endif()
  # The four parts of the file and product version (1.1 -> 1,1,0,0).
  set(parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  list(TRANSFORM parts REPLACE "^$" "0")
  list(JOIN parts "," WIRKO_VERSION_COMMAS)
  set(WIRKO_ICON_FILE ${ico})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/wirko.rc.in ${folder}/wirko.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/wirko.rc)
endfunction()
