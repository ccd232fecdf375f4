# Block fill takes its positions in the editor's terms from the line tools.
target_link_libraries(wirko_core_rearrange PUBLIC wirko_core_lines)
