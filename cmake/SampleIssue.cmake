# The sample issue: vxtool packs issue-src/ into the reader's compiled-in
# tables (sample_issue.cpp) and its archive (archive.bin), and the archive is
# appended to the reader's executable after every link (the reader finds it
# archive_size bytes before its end).
#
# vxtool rewrites an output only when its content changes, so an unchanged
# issue does not recompile or relink anything.
function(zo63_add_sample_issue target)
  set(src_dir ${PROJECT_SOURCE_DIR}/issue-src)
  set(out_dir ${CMAKE_BINARY_DIR}/issue)
  file(GLOB_RECURSE issue_sources CONFIGURE_DEPENDS ${src_dir}/*)
  list(FILTER issue_sources EXCLUDE REGEX "/generators/|/__pycache__/")
  add_custom_command(
    OUTPUT ${out_dir}/pack.stamp
    BYPRODUCTS ${out_dir}/sample_issue.cpp ${out_dir}/archive.bin ${out_dir}/issue.tables
    COMMAND vxtool pack ${src_dir} ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${out_dir}/pack.stamp
    DEPENDS vxtool ${issue_sources}
    COMMENT "Packing the sample issue from issue-src/"
    VERBATIM)
  add_custom_target(${target}_pack DEPENDS ${out_dir}/pack.stamp)
  add_dependencies(${target} ${target}_pack)
  target_sources(${target} PRIVATE ${out_dir}/sample_issue.cpp)
  set_source_files_properties(${out_dir}/sample_issue.cpp PROPERTIES GENERATED TRUE)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND vxtool attach $<TARGET_FILE:${target}> ${out_dir}/archive.bin
    COMMENT "Appending the archive to ${target}"
    VERBATIM)
endfunction()
