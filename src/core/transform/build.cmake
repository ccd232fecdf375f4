# The polynomial correction tables of the 1965 system are kept as the published
# CSV files in data/poly1965/ and turned into a C++ source table at build time,
# numbers exactly as written.
set(_poly1965_dir ${CMAKE_CURRENT_LIST_DIR}/data/poly1965)
set(_poly1965_csv)
foreach(_zone 1 2 3 4 5)
  foreach(_direction apply remove)
    list(APPEND _poly1965_csv ${_poly1965_dir}/zone${_zone}_${_direction}.csv)
  endforeach()
endforeach()
set(_poly1965_out ${CMAKE_CURRENT_BINARY_DIR}/transform_generated/poly1965_tables.cpp)
add_custom_command(
  OUTPUT ${_poly1965_out}
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${_poly1965_dir} -DOUTPUT=${_poly1965_out}
          -P ${CMAKE_CURRENT_LIST_DIR}/poly1965_tables.cmake
  DEPENDS ${_poly1965_csv} ${CMAKE_CURRENT_LIST_DIR}/poly1965_tables.cmake
  COMMENT "Generating the 1965 polynomial correction tables"
  VERBATIM)
target_sources(wirko_core_transform PRIVATE ${_poly1965_out})
