# A test that shows views in other languages with the app's own catalogues
# (tests/support/Catalogue.h), as lrelease compiles them for the app.
function(quorent_use_catalogues target)
  list(GET QUORENT_QM_FILES 0 first_qm)
  get_filename_component(qm_dir ${first_qm} DIRECTORY)
  target_compile_definitions(${target} PRIVATE QUORENT_QM_DIR="${qm_dir}")
  add_dependencies(${target} quorent_lrelease)
endfunction()
