# The moc of each source that includes its own "<name>.moc", written to DIR,
# for a target without AUTOMOC (quorent_moc()). Every source is looked at on
# each run, so one that newly includes its .moc gets it with no configure; an
# output is rewritten only when it changes, so nothing recompiles for nothing.
#   cmake -DMOC=<moc> -DDIR=<folder> -DSTAMP=<file> -DINCLUDES=<folders>
#         -P moc_sources.cmake <source>...
set(sources "")
set(after_script OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 1 ${last})
  set(arg "${CMAKE_ARGV${index}}")
  if(after_script)
    list(APPEND sources "${arg}")
  elseif(arg STREQUAL "-P")
    math(EXPR script_index "${index} + 1")
  elseif(DEFINED script_index AND index EQUAL script_index)
    set(after_script ON)
  endif()
endforeach()

list(TRANSFORM INCLUDES PREPEND -I)
foreach(source ${sources})
  get_filename_component(base ${source} NAME_WE)
  file(STRINGS ${source} includes_moc REGEX "^[ \t]*#[ \t]*include[ \t]*\"${base}\\.moc\"")
  if(includes_moc)
    execute_process(COMMAND ${MOC} ${INCLUDES} -o ${DIR}/${base}.moc.new ${source} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "moc failed on ${source}")
    endif()
    file(COPY_FILE ${DIR}/${base}.moc.new ${DIR}/${base}.moc ONLY_IF_DIFFERENT)
    file(REMOVE ${DIR}/${base}.moc.new)
  endif()
endforeach()
file(TOUCH ${STAMP})
