<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>ExtendedSearch</name>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Character set</source>
        <translation>Juego de &amp;caracteres</translation>
    </message>
    <message>
        <source>&amp;Latin (A-Z, a-z, 0-9)</source>
        <translation>&amp;Latino (A-Z, a-z, 0-9)</translation>
    </message>
    <message>
        <source>&amp;Hiragana (gojuon order)</source>
        <translation>&amp;Hiragana (orden gojūon)</translation>
    </message>
    <message>
        <source>&amp;Katakana (gojuon order)</source>
        <translation>&amp;Katakana (orden gojūon)</translation>
    </message>
    <message>
        <source>Hiragana (&amp;Unicode order)</source>
        <translation>Hiragana (orden &amp;Unicode)</translation>
    </message>
    <message>
        <source>Katakana (U&amp;nicode order)</source>
        <translation>Katakana (orden U&amp;nicode)</translation>
    </message>
    <message>
        <source>C&amp;yrillic</source>
        <translation>C&amp;irílico</translation>
    </message>
    <message>
        <source>From &amp;file...</source>
        <translation>Desde &amp;archivo...</translation>
    </message>
    <message>
        <source>&amp;Dakuten</source>
        <translation>&amp;Dakuten</translation>
    </message>
    <message>
        <source>&amp;Own values (が is a character of its own)</source>
        <translation>Valores &amp;propios (が es un carácter propio)</translation>
    </message>
    <message>
        <source>&amp;Mark after the kana (か then ゛)</source>
        <translation>&amp;Marca tras el kana (か y luego ゛)</translation>
    </message>
    <message>
        <source>&amp;Ignored (が stored as か)</source>
        <translation>&amp;Ignorado (が guardado como か)</translation>
    </message>
    <message>
        <source>&amp;Whole values</source>
        <translation>Valores &amp;enteros</translation>
    </message>
    <message>
        <source>&amp;Off (the tab&apos;s 8- or 16-bit search)</source>
        <translation>&amp;No (la búsqueda de 8 o 16 bits de la pestaña)</translation>
    </message>
    <message>
        <source>16-bit, &amp;little-endian</source>
        <translation>16 bits, &amp;little-endian</translation>
    </message>
    <message>
        <source>16-bit, &amp;big-endian</source>
        <translation>16 bits, &amp;big-endian</translation>
    </message>
    <message>
        <source>32-bit, l&amp;ittle-endian</source>
        <translation>32 bits, l&amp;ittle-endian</translation>
    </message>
    <message>
        <source>32-bit, bi&amp;g-endian</source>
        <translation>32 bits, bi&amp;g-endian</translation>
    </message>
    <message>
        <source>The choice holds until the program ends.</source>
        <translation>La elección se mantiene hasta que el programa termina.</translation>
    </message>
    <message>
        <source>Character sets (*.txt)|*.txt|All files|*.*</source>
        <translation>Juegos de caracteres (*.txt)|*.txt|Todos los archivos|*.*</translation>
    </message>
    <message>
        <source>The character set stays as it was.</source>
        <translation>El juego de caracteres queda como estaba.</translation>
    </message>
    <message>
        <source>The word cannot be searched: %1</source>
        <translation>La palabra no se puede buscar: %1</translation>
    </message>
    <message>
        <source>The word&apos;s letters lie further apart than %1-bit values reach: nothing can match.</source>
        <translation>Las letras de la palabra están más separadas de lo que alcanzan los valores de %1 bits: nada puede coincidir.</translation>
    </message>
    <message>
        <source>Se&amp;veral words...</source>
        <translation>Varias &amp;palabras...</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>Cannot read %1: no such file.</source>
        <translation>No se puede leer %1: el archivo no existe.</translation>
    </message>
    <message>
        <source>Cannot read %1: not a regular file.</source>
        <translation>No se puede leer %1: no es un archivo normal.</translation>
    </message>
    <message>
        <source>Cannot read %1: the file cannot be opened for reading.</source>
        <translation>No se puede leer %1: el archivo no se puede abrir para lectura.</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: %3</source>
        <translation>La lectura de %1 ha fallado en el offset %2: %3</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: the file shrank.</source>
        <translation>La lectura de %1 ha fallado en el offset %2: el archivo se ha acortado.</translation>
    </message>
    <message>
        <source>the word must not be empty</source>
        <translation>la palabra no puede estar vacía</translation>
    </message>
    <message>
        <source>the word is not UTF-8 text</source>
        <translation>la palabra no es texto UTF-8</translation>
    </message>
    <message>
        <source>the word has no character of the set &quot;%1&quot;, so it would match everywhere</source>
        <translation>la palabra no tiene ningún carácter del juego «%1», así que coincidiría en todas partes</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>no se puede crear un archivo en su carpeta.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>la escritura ha fallado (¿está lleno el disco?); el archivo no ha cambiado.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>no se puede reemplazar el archivo anterior; no ha cambiado.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>no es un archivo normal (es una carpeta, un dispositivo o una tubería); no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>el archivo es de solo lectura; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>it cannot be written.</source>
        <translation>no se puede escribir.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load the game&apos;s table first: a script&apos;s text is read through it.</source>
        <translation>Cargue primero la tabla del juego: el texto de un guion se lee a través de ella.</translation>
    </message>
    <message>
        <source>Cannot extract a script: %1</source>
        <translation>No se puede extraer un guion: %1</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>No se puede leer %1.</translation>
    </message>
    <message>
        <source>&amp;Script...</source>
        <translation>&amp;Guion...</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>no se puede crear un archivo en su carpeta.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>la escritura ha fallado (¿está lleno el disco?); el archivo no ha cambiado.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>no se puede reemplazar el archivo anterior; no ha cambiado.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>no es un archivo normal (es una carpeta, un dispositivo o una tubería); no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>el archivo es de solo lectura; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>No se puede escribir la tabla en %1: es el archivo ROM en el que se está buscando.</translation>
    </message>
    <message>
        <source>Load &amp;table...</source>
        <translation>Cargar &amp;tabla...</translation>
    </message>
    <message>
        <source>&amp;Unload table</source>
        <translation>&amp;Descargar tabla</translation>
    </message>
    <message>
        <source>Table &amp;window...</source>
        <translation>&amp;Ventana de tabla...</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Tabla: %1</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Archivo de tabla</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>No se puede leer la tabla %1.</translation>
    </message>
    <message>
        <source>Table conflicts</source>
        <translation>Conflictos en la tabla</translation>
    </message>
    <message>
        <source>The hit&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Las entradas del resultado chocan con la tabla cargada. Elija, para cada una, qué conservar.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>In the table</source>
        <translation>En la tabla</translation>
    </message>
    <message>
        <source>From the hit</source>
        <translation>Del resultado</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>the table&apos;s entry</source>
        <translation>la entrada de la tabla</translation>
    </message>
    <message>
        <source>the hit&apos;s entry</source>
        <translation>la entrada del resultado</translation>
    </message>
    <message>
        <source>both</source>
        <translation>ambas</translation>
    </message>
    <message>
        <source>The entries of the several words clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Las entradas de las varias palabras chocan con la tabla cargada. Elija, para cada una, qué conservar.</translation>
    </message>
    <message>
        <source>The group&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Las entradas del grupo chocan con la tabla cargada. Elija, para cada una, qué conservar.</translation>
    </message>
    <message>
        <source>From the words</source>
        <translation>De las palabras</translation>
    </message>
    <message>
        <source>From the group</source>
        <translation>Del grupo</translation>
    </message>
    <message>
        <source>the new entry</source>
        <translation>la entrada nueva</translation>
    </message>
    <message>
        <source>its text stands under %1</source>
        <translation>su texto está bajo %1</translation>
    </message>
    <message>
        <source>Find pointers...</source>
        <translation>Buscar punteros...</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>No se puede usar la biblioteca de búsqueda: %1. No se ha realizado ninguna búsqueda.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La búsqueda se ha detenido: %1 se movió, cambió de tamaño o no se pudo leer durante la búsqueda. Se conservan los resultados encontrados hasta ese momento; el resto del archivo no se ha examinado.</translation>
    </message>
</context>
<context>
    <name>frmIndepthView</name>
    <message>
        <source>Find pointers...</source>
        <translation>Buscar punteros...</translation>
    </message>
</context>
<context>
    <name>frmLanguages</name>
    <message>
        <source>%1
The settings apply until the program ends.</source>
        <translation>%1
La configuración se aplica hasta que se cierre el programa.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Búsqueda relativa en archivos ROM: encuentra una palabra guardada en la codificación de texto propia de un juego.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>Archivo ROM que se abre al iniciar.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[ARCHIVO]</translation>
    </message>
</context>
<context>
    <name>varezor::completionwindow::SeveralWordsWindow</name>
    <message>
        <source>Several words and table completion</source>
        <translation>Varias palabras y completado de la tabla</translation>
    </message>
    <message>
        <source>&amp;Words, one a line:</source>
        <translation>&amp;Palabras, una por línea:</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>&amp;Cargar lista...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Cance&amp;lar</translation>
    </message>
    <message>
        <source>Table completion</source>
        <translation>Completado de la tabla</translation>
    </message>
    <message>
        <source>Search the words to see the encoding they agree on.</source>
        <translation>Busque las palabras para ver la codificación en la que coinciden.</translation>
    </message>
    <message>
        <source>Entries it gives:</source>
        <translation>Entradas que se obtienen:</translation>
    </message>
    <message>
        <source>Proposed from the text around the hits:</source>
        <translation>Propuestas a partir del texto alrededor de los resultados:</translation>
    </message>
    <message>
        <source>Several words</source>
        <translation>Varias palabras</translation>
    </message>
    <message>
        <source>Word lists (*.txt)</source>
        <translation>Listas de palabras (*.txt)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Cannot read the word list %1: no such file, or not a readable file.</source>
        <translation>No se puede leer la lista de palabras %1: el archivo no existe o no se puede leer.</translation>
    </message>
    <message>
        <source>The word list %1 is not UTF-8 text (line %2); nothing was loaded.</source>
        <translation>La lista de palabras %1 no es texto UTF-8 (línea %2); no se ha cargado nada.</translation>
    </message>
    <message>
        <source>The word list %1 holds no word.</source>
        <translation>La lista de palabras %1 no contiene ninguna palabra.</translation>
    </message>
    <message numerus="yes">
        <source>%n words loaded from %1.</source>
        <translation>
            <numerusform>%n palabra cargada de %1.</numerusform>
            <numerusform>%n palabras cargadas de %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The word list is empty: type the words one a line, or load a list.</source>
        <translation>La lista de palabras está vacía: escriba las palabras una por línea o cargue una lista.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that Windows-1252 cannot write. Choose a character set in the Search menu to search it.</source>
        <translation>«%1» contiene caracteres que Windows-1252 no puede escribir. Elija un juego de caracteres en el menú Buscar para buscarla.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be searched: %2</source>
        <translation>No se puede buscar «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>Searching %n words...</source>
        <translation>
            <numerusform>Buscando %n palabra...</numerusform>
            <numerusform>Buscando %n palabras...</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Cancelando...</translation>
    </message>
    <message>
        <source>Search cancelled.</source>
        <translation>Búsqueda cancelada.</translation>
    </message>
    <message>
        <source>None of the words was found in %1 with the search choices in force.</source>
        <translation>No se ha encontrado ninguna de las palabras en %1 con las opciones de búsqueda actuales.</translation>
    </message>
    <message>
        <source>Not found: %1.</source>
        <translation>No encontradas: %1.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>End of string</source>
        <translation>Fin de cadena</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>Salto de línea</translation>
    </message>
    <message>
        <source>, little-endian</source>
        <translation>, little-endian</translation>
    </message>
    <message>
        <source>, big-endian</source>
        <translation>, big-endian</translation>
    </message>
    <message>
        <source>Encoding: %1 (%2-bit%3)</source>
        <translation>Codificación: %1 (%2 bits%3)</translation>
    </message>
    <message>
        <source>%1 of %2 words agree on it, with %3 hits: %4</source>
        <translation>%1 de %2 palabras coinciden, con %3 resultados: %4</translation>
    </message>
    <message>
        <source>Space: %1 (seen %2 times between words)</source>
        <translation>Espacio: %1 (visto %2 veces entre palabras)</translation>
    </message>
    <message>
        <source>Space: none found</source>
        <translation>Espacio: no se ha encontrado</translation>
    </message>
    <message>
        <source>End of string: /%1 (seen %2 times after text)</source>
        <translation>Fin de cadena: /%1 (visto %2 veces tras el texto)</translation>
    </message>
    <message>
        <source>End of string: none found</source>
        <translation>Fin de cadena: no se ha encontrado</translation>
    </message>
    <message>
        <source>Line break: %1 (seen %2 times between text)</source>
        <translation>Salto de línea: %1 (visto %2 veces entre texto)</translation>
    </message>
    <message>
        <source>Line break: none found</source>
        <translation>Salto de línea: no se ha encontrado</translation>
    </message>
    <message>
        <source>&amp;Add to the loaded table...</source>
        <translation>&amp;Añadir a la tabla cargada...</translation>
    </message>
    <message>
        <source>Sa&amp;ve as a table file...</source>
        <translation>&amp;Guardar como archivo de tabla...</translation>
    </message>
    <message>
        <source>The entries were added to the table.</source>
        <translation>Las entradas se han añadido a la tabla.</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Archivo de tabla</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>No se puede escribir la tabla en %1: es el archivo ROM en el que se está buscando.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>Guardado %1.</translation>
    </message>
    <message>
        <source>No file is open: open a ROM file first, then search the words.</source>
        <translation>No hay ningún archivo abierto: abra primero un archivo ROM y luego busque las palabras.</translation>
    </message>
    <message>
        <source>Every word is one letter: such a word matches at every offset. Type longer words.</source>
        <translation>Todas las palabras tienen una sola letra: una palabra así coincide en cualquier offset. Escriba palabras más largas.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits.</source>
        <translation>
            <numerusform>%n resultado.</numerusform>
            <numerusform>%n resultados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, as one letter matches at every offset: %1.</source>
        <translation>Omitidas, porque una sola letra coincide en cualquier offset: %1.</translation>
    </message>
    <message>
        <source>The result was found in %1, which is no longer the open file: search again.</source>
        <translation>El resultado se encontró en %1, que ya no es el archivo abierto: busque de nuevo.</translation>
    </message>
    <message>
        <source>The search choices have changed since the words were searched: search again.</source>
        <translation>Las opciones de búsqueda han cambiado desde que se buscaron las palabras: busque de nuevo.</translation>
    </message>
</context>
<context>
    <name>varezor::hitsview::HitsView</name>
    <message>
        <source>Hits by encoding</source>
        <translation>Resultados por codificación</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Codificación</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntuación</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Ejemplo</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Palabras</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>How much the bytes around the hits read as text (0-100)</source>
        <translation>Cuánto se leen como texto los bytes alrededor de los resultados (0-100)</translation>
    </message>
    <message>
        <source>Show &amp;inconsistent hits</source>
        <translation>Mostrar resultados &amp;incoherentes</translation>
    </message>
    <message>
        <source>Hits whose characters would share values</source>
        <translation>Resultados cuyos caracteres compartirían valores</translation>
    </message>
    <message>
        <source>Show &amp;all hits</source>
        <translation>Mostrar &amp;todos los resultados</translation>
    </message>
    <message>
        <source>Create &amp;table...</source>
        <translation>Crear &amp;tabla...</translation>
    </message>
    <message>
        <source>Every character of the group&apos;s classes, into the loaded table or a new one</source>
        <translation>Cada carácter de las clases del grupo, en la tabla cargada o en una nueva</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Hits by encoding...</source>
        <translation>&amp;Resultados por codificación...</translation>
    </message>
    <message>
        <source>All hits</source>
        <translation>Todos los resultados</translation>
    </message>
    <message>
        <source>%1 (%2-bit, little-endian)</source>
        <translation>%1 (%2 bits, little-endian)</translation>
    </message>
    <message>
        <source>%1 (%2-bit, big-endian)</source>
        <translation>%1 (%2 bits, big-endian)</translation>
    </message>
    <message>
        <source>%1 (inconsistent)</source>
        <translation>%1 (incoherente)</translation>
    </message>
    <message>
        <source>A search is running: its hits are grouped when it ends.</source>
        <translation>Hay una búsqueda en curso: sus resultados se agrupan cuando termine.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits grouped in %1.</source>
        <translation>
            <numerusform>%n resultado agrupado en %1.</numerusform>
            <numerusform>%n resultados agrupados en %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encodings</source>
        <translation>
            <numerusform>%n codificación</numerusform>
            <numerusform>%n codificaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inconsistent hits left out.</source>
        <translation>
            <numerusform>%n resultado incoherente omitido.</numerusform>
            <numerusform>%n resultados incoherentes omitidos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits of further encodings not grouped.</source>
        <translation>
            <numerusform>%n resultado de otras codificaciones sin agrupar.</numerusform>
            <numerusform>%n resultados de otras codificaciones sin agrupar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits whose file cannot be read left out.</source>
        <translation>
            <numerusform>%n resultado omitido porque su archivo no se puede leer.</numerusform>
            <numerusform>%n resultados omitidos porque su archivo no se puede leer.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group is inconsistent: %n characters share their values with others and are left out of the table: %1.</source>
        <translation>
            <numerusform>El grupo es incoherente: %n carácter comparte su valor con otros y queda fuera de la tabla: %1.</numerusform>
            <numerusform>El grupo es incoherente: %n caracteres comparten sus valores con otros y quedan fuera de la tabla: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::scriptwindow::ScriptWindow</name>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filtro:</translation>
    </message>
    <message>
        <source>Free &amp;space:</source>
        <translation>E&amp;spacio libre:</translation>
    </message>
    <message>
        <source>&amp;Open script...</source>
        <translation>&amp;Abrir guion...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>&amp;Import translations...</source>
        <translation>&amp;Importar traducciones...</translation>
    </message>
    <message>
        <source>&amp;Export translations...</source>
        <translation>&amp;Exportar traducciones...</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>&amp;Insertar...</translation>
    </message>
    <message>
        <source>&amp;Write new file...</source>
        <translation>&amp;Escribir archivo nuevo...</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Pointers</source>
        <translation>Punteros</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traducción</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Script - %1</source>
        <translation>Guion - %1</translation>
    </message>
    <message>
        <source>The script has unsaved edits. Save them?</source>
        <translation>El guion tiene cambios sin guardar. ¿Guardarlos?</translation>
    </message>
    <message>
        <source>Cannot read the table %1: %2</source>
        <translation>No se puede leer la tabla %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>No se puede leer %1.</translation>
    </message>
    <message>
        <source>%1 is not a script: %2</source>
        <translation>%1 no es un guion: %2</translation>
    </message>
    <message>
        <source>range</source>
        <translation>intervalo</translation>
    </message>
    <message>
        <source>no spelling</source>
        <translation>sin grafía</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Guion</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Will not write the script over %1: it is the ROM file.</source>
        <translation>No se escribirá el guion sobre %1: es el archivo ROM.</translation>
    </message>
    <message>
        <source>Translations</source>
        <translation>Traducciones</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>No se puede importar %1: %2</translation>
    </message>
    <message>
        <source>not a .po or .csv file</source>
        <translation>no es un archivo .po ni .csv</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importar %1</translation>
    </message>
    <message>
        <source>PO file</source>
        <translation>Archivo PO</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>Archivo CSV</translation>
    </message>
    <message>
        <source>Open the ROM file and a script first.</source>
        <translation>Abra primero el archivo ROM y un guion.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a range FROM-TO of offsets.</source>
        <translation>«%1» no es un intervalo DESDE-HASTA de posiciones.</translation>
    </message>
    <message>
        <source>  string %1 moves from %2 to %3</source>
        <translation>  la cadena %1 pasa de %2 a %3</translation>
    </message>
    <message>
        <source>String %1 (at %2) needs %3 bytes and had %4: it does not fit.</source>
        <translation>La cadena %1 (en %2) necesita %3 bytes y tenía %4: no cabe.</translation>
    </message>
    <message>
        <source>Nothing is written until you choose Write new file.</source>
        <translation>No se escribe nada hasta que elija Escribir archivo nuevo.</translation>
    </message>
    <message>
        <source>The script cannot be inserted as it is; nothing was written.</source>
        <translation>El guion no se puede insertar tal como está; no se escribió nada.</translation>
    </message>
    <message>
        <source>ROM file</source>
        <translation>Archivo ROM</translation>
    </message>
    <message>
        <source>Will not write over %1: it is the ROM file the script comes from.</source>
        <translation>No se escribirá sobre %1: es el archivo ROM del que viene el guion.</translation>
    </message>
    <message>
        <source>%1 written.</source>
        <translation>%1 escrito.</translation>
    </message>
    <message numerus="yes">
        <source>pointers at %1 (%n)</source>
        <translation>
            <numerusform>punteros en %1 (%n)</numerusform>
            <numerusform>punteros en %1 (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Block %1: %n strings, %2 of %3 bytes used, %4 moved</source>
        <translation>
            <numerusform>Bloque %1: %n cadena, %2 de %3 bytes usados, %4 movidas</numerusform>
            <numerusform>Bloque %1: %n cadenas, %2 de %3 bytes usados, %4 movidas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchCommands</name>
    <message>
        <source>Create &amp;patch...</source>
        <translation>Crear &amp;parche...</translation>
    </message>
    <message>
        <source>Appl&amp;y patch...</source>
        <translation>Apl&amp;icar parche...</translation>
    </message>
    <message>
        <source>ROM &amp;info...</source>
        <translation>&amp;Información de la ROM...</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchWindow</name>
    <message>
        <source>Create patch</source>
        <translation>Crear parche</translation>
    </message>
    <message>
        <source>Apply patch</source>
        <translation>Aplicar parche</translation>
    </message>
    <message>
        <source>&amp;Original file:</source>
        <translation>Archivo &amp;original:</translation>
    </message>
    <message>
        <source>&amp;Modified file:</source>
        <translation>Archivo &amp;modificado:</translation>
    </message>
    <message>
        <source>&amp;Patch:</source>
        <translation>&amp;Parche:</translation>
    </message>
    <message>
        <source>&amp;Save patch as:</source>
        <translation>&amp;Guardar parche como:</translation>
    </message>
    <message>
        <source>&amp;Save result as:</source>
        <translation>&amp;Guardar resultado como:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formato:</translation>
    </message>
    <message>
        <source>&amp;Ignore checksums (apply to another version of the original)</source>
        <translation>&amp;Ignorar sumas de comprobación (aplicar a otra versión del original)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Crear</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups</source>
        <translation>Parches|*.bps;*.ips;*.ups</translation>
    </message>
    <message>
        <source>All files|*.*</source>
        <translation>Todos los archivos|*.*</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups|All files|*.*</source>
        <translation>Parches|*.bps;*.ips;*.ups|Todos los archivos|*.*</translation>
    </message>
    <message>
        <source>-patched</source>
        <translation>-parcheado</translation>
    </message>
    <message>
        <source>The original file is %1 bytes; the patch was made from a file of %2 bytes.</source>
        <translation>El archivo original tiene %1 bytes; el parche se creó a partir de un archivo de %2 bytes.</translation>
    </message>
    <message>
        <source>The original file&apos;s CRC32 is %1; the patch was made from a file whose CRC32 is %2.</source>
        <translation>El CRC32 del archivo original es %1; el parche se creó a partir de un archivo cuyo CRC32 es %2.</translation>
    </message>
    <message>
        <source>This is not a BPS, IPS or UPS patch.</source>
        <translation>Esto no es un parche BPS, IPS ni UPS.</translation>
    </message>
    <message>
        <source>The output would replace one of the input files. Choose another name.</source>
        <translation>La salida reemplazaría uno de los archivos de entrada. Elija otro nombre.</translation>
    </message>
    <message>
        <source>A file cannot be read.</source>
        <translation>No se puede leer un archivo.</translation>
    </message>
    <message>
        <source>The output cannot be written.</source>
        <translation>No se puede escribir la salida.</translation>
    </message>
    <message>
        <source>IPS cannot hold a file larger than 16 MiB. Choose BPS or UPS.</source>
        <translation>IPS no admite archivos de más de 16 MiB. Elija BPS o UPS.</translation>
    </message>
    <message>
        <source>The patch is damaged (%1).</source>
        <translation>El parche está dañado (%1).</translation>
    </message>
    <message>
        <source>Fill in the three files first.</source>
        <translation>Indique primero los tres archivos.</translation>
    </message>
    <message>
        <source>%1 patch written: %2 (%3 bytes).</source>
        <translation>Parche %1 escrito: %2 (%3 bytes).</translation>
    </message>
    <message>
        <source>%1 patch applied: %2 written (%3 bytes, CRC32 %4).</source>
        <translation>Parche %1 aplicado: %2 escrito (%3 bytes, CRC32 %4).</translation>
    </message>
    <message>
        <source>The checksums did not match; the result may not work.</source>
        <translation>Las sumas de comprobación no coincidían; puede que el resultado no funcione.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>No se escribió nada.</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::RomInfoWindow</name>
    <message>
        <source>ROM info</source>
        <translation>Información de la ROM</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation>No hay ningún archivo abierto.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>No se puede leer %1.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Archivo: %1</translation>
    </message>
    <message>
        <source>Platform: %1</source>
        <translation>Plataforma: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocida</translation>
    </message>
    <message>
        <source>Mapping: %1</source>
        <translation>Mapeado: %1</translation>
    </message>
    <message>
        <source>Copier header: %1 bytes</source>
        <translation>Cabecera de copiadora: %1 bytes</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Título: %1</translation>
    </message>
    <message>
        <source>%1: %2 (valid)</source>
        <translation>%1: %2 (válido)</translation>
    </message>
    <message>
        <source>%1: stored %2, should be %3 (wrong)</source>
        <translation>%1: guardado %2, debería ser %3 (incorrecto)</translation>
    </message>
</context>
<context>
    <name>varezor::pointerswindow::PointersWindow</name>
    <message>
        <source>E&amp;xtract script...</source>
        <translation>E&amp;xtraer guion...</translation>
    </message>
    <message>
        <source>Find pointers</source>
        <translation>Buscar punteros</translation>
    </message>
    <message>
        <source>&amp;Mapping:</source>
        <translation>&amp;Mapeo:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Anchura:</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>&amp;Byte order:</source>
        <translation>&amp;Orden de bytes:</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>little-endian</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>big-endian</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Pointers (double-click shows one in a detail view):</source>
        <translation>&amp;Punteros (doble clic muestra uno en una vista de detalle):</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Machine address</source>
        <translation>Dirección de máquina</translation>
    </message>
    <message>
        <source>Pointer &amp;tables holding them:</source>
        <translation>&amp;Tablas de punteros que los contienen:</translation>
    </message>
    <message>
        <source>At</source>
        <translation>En</translation>
    </message>
    <message>
        <source>Stride</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Strings explained</source>
        <translation>Cadenas explicadas</translation>
    </message>
    <message>
        <source>Target: offset %1 of %2</source>
        <translation>Destino: desplazamiento %1 de %2</translation>
    </message>
    <message>
        <source>%1 pointers, %2 tables</source>
        <translation>%1 punteros, %2 tablas</translation>
    </message>
    <message>
        <source>From the file&apos;s header: %1</source>
        <translation>De la cabecera del archivo: %1</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 no se puede abrir</translation>
    </message>
    <message>
        <source>only the first %1 are listed</source>
        <translation>solo se listan los primeros %1</translation>
    </message>
    <message>
        <source>%1 could not be read to the end</source>
        <translation>%1 no se pudo leer hasta el final</translation>
    </message>
    <message>
        <source>tables are looked for in files up to 64 MiB</source>
        <translation>las tablas se buscan en archivos de hasta 64 MiB</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableModel</name>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>linked</source>
        <translation>enlazada</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>cambio</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edición</translation>
    </message>
    <message>
        <source>add row</source>
        <translation>añadir fila</translation>
    </message>
    <message>
        <source>delete rows</source>
        <translation>eliminar filas</translation>
    </message>
    <message>
        <source>Another row holds this key or this text.</source>
        <translation>Otra fila tiene esta clave o este texto.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>A key needs at least one byte: two hex digits.</source>
        <translation>Una clave necesita al menos un byte: dos dígitos hexadecimales.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; holds a character that is not a hex digit (0-9, A-F).</source>
        <translation>La clave «%1» contiene un carácter que no es un dígito hexadecimal (0-9, A-F).</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has an odd number of hex digits: each byte takes two.</source>
        <translation>La clave «%1» tiene un número impar de dígitos hexadecimales: cada byte lleva dos.</translation>
    </message>
    <message>
        <source>A text cannot hold a line break; an end text writes one as \n.</source>
        <translation>Un texto no puede contener un salto de línea; un texto de fin lo escribe como \n.</translation>
    </message>
    <message>
        <source>This entry needs a text.</source>
        <translation>Esta entrada necesita un texto.</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableWindow</name>
    <message>
        <source>Filter by key, text or kind</source>
        <translation>Filtrar por clave, texto o tipo</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Añadir fila</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Eliminar filas</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows in conflict</source>
        <translation>
            <numerusform>%n fila en conflicto</numerusform>
            <numerusform>%n filas en conflicto</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>No se puede leer la tabla %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>Tabla nueva</translation>
    </message>
    <message>
        <source>Table - %1</source>
        <translation>Tabla - %1</translation>
    </message>
    <message>
        <source>The table %1 has unsaved edits. Save them?</source>
        <translation>La tabla %1 tiene cambios sin guardar. ¿Guardarlos?</translation>
    </message>
    <message>
        <source>row %1: the key %2 is on row %3 already</source>
        <translation>fila %1: la clave %2 ya está en la fila %3</translation>
    </message>
    <message>
        <source>row %1: the entry is incomplete</source>
        <translation>fila %1: la entrada está incompleta</translation>
    </message>
    <message>
        <source>The table is not saved: a table file holds one entry per key, and these rows cannot be written: %1. Change or delete them, then save again.</source>
        <translation>La tabla no se ha guardado: un archivo de tabla tiene una entrada por clave, y estas filas no se pueden escribir: %1. Cámbielas o elimínelas y vuelva a guardar.</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>No se puede escribir la tabla en %1: es el archivo ROM en el que se está buscando.</translation>
    </message>
</context>
</TS>
