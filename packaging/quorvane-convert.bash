# bash completion for quorvane-convert. The options, the --format values and the sounds are
# asked of the program itself when completing, so that none of them is listed twice.
_quorvane_convert() {
  local cur prev words cword
  _init_completion || return

  case $prev in
    -o | --output)
      # A conversion writes a point file; a dump writes a document of any type.
      if [[ " ${words[*]} " == *" --dump "* ]]; then _filedir; else _filedir pmf; fi
      return
      ;;
    -d | --output-dir)
      _filedir -d
      return
      ;;
    -s | --sound)
      # --list-sounds prints one sound a line: row, code, name.
      COMPREPLY=($(compgen -W "$("$1" --list-sounds 2>/dev/null | awk '{ print $2; print $3 }')" \
        -- "$cur"))
      return
      ;;
    --format | --datum | --input-format)
      # --help shows the choices as "--format FORMAT:{text,csv,json}".
      COMPREPLY=($(compgen -W "$("$1" --help 2>/dev/null |
        sed -n "s/.*$prev [A-Z]*:{\([^}]*\)}.*/\1/p" | tr ',' ' ')" -- "$cur"))
      return
      ;;
    -i | --icon)
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '$(_parse_help "$1" | sort -u)' -- "$cur"))
    return
  fi
  # The inputs: memory-point files, the map documents whose points it brings in, and point files
  # read back.
  _filedir '@(mem|geojson|json|gpx|kml|kmz|csv|tsv|pmf)'
} &&
  complete -F _quorvane_convert quorvane-convert
