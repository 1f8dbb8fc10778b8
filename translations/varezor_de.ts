<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>ExtendedSearch</name>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Character set</source>
        <translation>&amp;Zeichensatz</translation>
    </message>
    <message>
        <source>&amp;Latin (A-Z, a-z, 0-9)</source>
        <translation>&amp;Lateinisch (A-Z, a-z, 0-9)</translation>
    </message>
    <message>
        <source>&amp;Hiragana (gojuon order)</source>
        <translation>&amp;Hiragana (Gojūon-Reihenfolge)</translation>
    </message>
    <message>
        <source>&amp;Katakana (gojuon order)</source>
        <translation>&amp;Katakana (Gojūon-Reihenfolge)</translation>
    </message>
    <message>
        <source>Hiragana (&amp;Unicode order)</source>
        <translation>Hiragana (&amp;Unicode-Reihenfolge)</translation>
    </message>
    <message>
        <source>Katakana (U&amp;nicode order)</source>
        <translation>Katakana (U&amp;nicode-Reihenfolge)</translation>
    </message>
    <message>
        <source>C&amp;yrillic</source>
        <translation>K&amp;yrillisch</translation>
    </message>
    <message>
        <source>From &amp;file...</source>
        <translation>Aus &amp;Datei...</translation>
    </message>
    <message>
        <source>&amp;Dakuten</source>
        <translation>&amp;Dakuten</translation>
    </message>
    <message>
        <source>&amp;Own values (が is a character of its own)</source>
        <translation>&amp;Eigene Werte (が ist ein eigenes Zeichen)</translation>
    </message>
    <message>
        <source>&amp;Mark after the kana (か then ゛)</source>
        <translation>&amp;Zeichen nach dem Kana (か, dann ゛)</translation>
    </message>
    <message>
        <source>&amp;Ignored (が stored as か)</source>
        <translation>&amp;Ignoriert (が als か gespeichert)</translation>
    </message>
    <message>
        <source>&amp;Whole values</source>
        <translation>&amp;Ganze Werte</translation>
    </message>
    <message>
        <source>&amp;Off (the tab&apos;s 8- or 16-bit search)</source>
        <translation>&amp;Aus (die 8- oder 16-Bit-Suche des Reiters)</translation>
    </message>
    <message>
        <source>16-bit, &amp;little-endian</source>
        <translation>16 Bit, &amp;Little-Endian</translation>
    </message>
    <message>
        <source>16-bit, &amp;big-endian</source>
        <translation>16 Bit, &amp;Big-Endian</translation>
    </message>
    <message>
        <source>32-bit, l&amp;ittle-endian</source>
        <translation>32 Bit, L&amp;ittle-Endian</translation>
    </message>
    <message>
        <source>32-bit, bi&amp;g-endian</source>
        <translation>32 Bit, Bi&amp;g-Endian</translation>
    </message>
    <message>
        <source>The choice holds until the program ends.</source>
        <translation>Die Auswahl gilt, bis das Programm endet.</translation>
    </message>
    <message>
        <source>Character sets (*.txt)|*.txt|All files|*.*</source>
        <translation>Zeichensätze (*.txt)|*.txt|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>The character set stays as it was.</source>
        <translation>Der Zeichensatz bleibt, wie er war.</translation>
    </message>
    <message>
        <source>The word cannot be searched: %1</source>
        <translation>Das Wort kann nicht gesucht werden: %1</translation>
    </message>
    <message>
        <source>The word&apos;s letters lie further apart than %1-bit values reach: nothing can match.</source>
        <translation>Die Buchstaben des Wortes liegen weiter auseinander, als %1-Bit-Werte reichen: nichts kann passen.</translation>
    </message>
    <message>
        <source>Se&amp;veral words...</source>
        <translation>Mehrere &amp;Wörter...</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>Cannot read %1: no such file.</source>
        <translation>%1 kann nicht gelesen werden: Datei nicht vorhanden.</translation>
    </message>
    <message>
        <source>Cannot read %1: not a regular file.</source>
        <translation>%1 kann nicht gelesen werden: keine normale Datei.</translation>
    </message>
    <message>
        <source>Cannot read %1: the file cannot be opened for reading.</source>
        <translation>%1 kann nicht gelesen werden: die Datei lässt sich nicht zum Lesen öffnen.</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: %3</source>
        <translation>Lesen von %1 bei Offset %2 fehlgeschlagen: %3</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: the file shrank.</source>
        <translation>Lesen von %1 bei Offset %2 fehlgeschlagen: die Datei ist kürzer geworden.</translation>
    </message>
    <message>
        <source>the word must not be empty</source>
        <translation>das Wort darf nicht leer sein</translation>
    </message>
    <message>
        <source>the word is not UTF-8 text</source>
        <translation>das Wort ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>the word has no character of the set &quot;%1&quot;, so it would match everywhere</source>
        <translation>das Wort enthält kein Zeichen des Zeichensatzes „%1“ und würde daher überall passen</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>in seinem Ordner kann keine Datei angelegt werden.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>Schreiben fehlgeschlagen (ist der Datenträger voll?); die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>die vorhandene Datei kann nicht ersetzt werden; sie ist unverändert.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>das ist keine normale Datei (sondern ein Ordner, ein Gerät oder eine Pipe); es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>die Datei ist schreibgeschützt; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>it cannot be written.</source>
        <translation>sie kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load the game&apos;s table first: a script&apos;s text is read through it.</source>
        <translation>Laden Sie zuerst die Tabelle des Spiels: Der Text eines Skripts wird durch sie gelesen.</translation>
    </message>
    <message>
        <source>Cannot extract a script: %1</source>
        <translation>Kein Skript extrahierbar: %1</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&amp;Script...</source>
        <translation>S&amp;kript...</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>in seinem Ordner kann keine Datei angelegt werden.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>Schreiben fehlgeschlagen (ist der Datenträger voll?); die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>die vorhandene Datei kann nicht ersetzt werden; sie ist unverändert.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>das ist keine normale Datei (sondern ein Ordner, ein Gerät oder eine Pipe); es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>die Datei ist schreibgeschützt; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Die Tabelle kann nicht nach %1 geschrieben werden: das ist die durchsuchte ROM-Datei.</translation>
    </message>
    <message>
        <source>Load &amp;table...</source>
        <translation>&amp;Tabelle laden...</translation>
    </message>
    <message>
        <source>&amp;Unload table</source>
        <translation>Tabelle &amp;entladen</translation>
    </message>
    <message>
        <source>Table &amp;window...</source>
        <translation>Tabellen&amp;fenster...</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Tabelle: %1</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Tabellendatei</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>Die Tabelle %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Table conflicts</source>
        <translation>Konflikte in der Tabelle</translation>
    </message>
    <message>
        <source>The hit&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Die Einträge des Treffers widersprechen der geladenen Tabelle. Wählen Sie für jeden, was bleiben soll.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>In the table</source>
        <translation>In der Tabelle</translation>
    </message>
    <message>
        <source>From the hit</source>
        <translation>Aus dem Treffer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>the table&apos;s entry</source>
        <translation>den Eintrag der Tabelle</translation>
    </message>
    <message>
        <source>the hit&apos;s entry</source>
        <translation>den Eintrag des Treffers</translation>
    </message>
    <message>
        <source>both</source>
        <translation>beide</translation>
    </message>
    <message>
        <source>The entries of the several words clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Die Einträge der mehreren Wörter widersprechen der geladenen Tabelle. Wählen Sie für jeden, was bleiben soll.</translation>
    </message>
    <message>
        <source>The group&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Die Einträge der Gruppe widersprechen der geladenen Tabelle. Wählen Sie für jeden, was bleiben soll.</translation>
    </message>
    <message>
        <source>From the words</source>
        <translation>Aus den Wörtern</translation>
    </message>
    <message>
        <source>From the group</source>
        <translation>Aus der Gruppe</translation>
    </message>
    <message>
        <source>the new entry</source>
        <translation>den neuen Eintrag</translation>
    </message>
    <message>
        <source>its text stands under %1</source>
        <translation>sein Text steht unter %1</translation>
    </message>
    <message>
        <source>Find pointers...</source>
        <translation>Zeiger suchen...</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>Die Suchbibliothek kann nicht verwendet werden: %1. Es wurde nicht gesucht.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>Die Suche wurde abgebrochen: %1 wurde während der Suche verschoben, hat seine Größe geändert oder konnte nicht gelesen werden. Die bis dahin gefundenen Treffer bleiben erhalten; der Rest der Datei wurde nicht durchsucht.</translation>
    </message>
</context>
<context>
    <name>frmIndepthView</name>
    <message>
        <source>Find pointers...</source>
        <translation>Zeiger suchen...</translation>
    </message>
</context>
<context>
    <name>frmLanguages</name>
    <message>
        <source>%1
The settings apply until the program ends.</source>
        <translation>%1
Die Einstellungen gelten, bis das Programm beendet wird.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Relative Suche in ROM-Dateien: findet ein Wort, das in der eigenen Textkodierung eines Spiels gespeichert ist.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>ROM-Datei, die beim Start geöffnet wird.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
</context>
<context>
    <name>varezor::completionwindow::SeveralWordsWindow</name>
    <message>
        <source>Several words and table completion</source>
        <translation>Mehrere Wörter und Tabellenergänzung</translation>
    </message>
    <message>
        <source>&amp;Words, one a line:</source>
        <translation>&amp;Wörter, eines je Zeile:</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>Liste &amp;laden...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Table completion</source>
        <translation>Tabellenergänzung</translation>
    </message>
    <message>
        <source>Search the words to see the encoding they agree on.</source>
        <translation>Suchen Sie die Wörter, um die Kodierung zu sehen, in der sie übereinstimmen.</translation>
    </message>
    <message>
        <source>Entries it gives:</source>
        <translation>Einträge, die sich daraus ergeben:</translation>
    </message>
    <message>
        <source>Proposed from the text around the hits:</source>
        <translation>Vorschläge aus dem Text um die Treffer:</translation>
    </message>
    <message>
        <source>Several words</source>
        <translation>Mehrere Wörter</translation>
    </message>
    <message>
        <source>Word lists (*.txt)</source>
        <translation>Wortlisten (*.txt)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Cannot read the word list %1: no such file, or not a readable file.</source>
        <translation>Die Wortliste %1 kann nicht gelesen werden: die Datei fehlt oder ist nicht lesbar.</translation>
    </message>
    <message>
        <source>The word list %1 is not UTF-8 text (line %2); nothing was loaded.</source>
        <translation>Die Wortliste %1 ist kein UTF-8-Text (Zeile %2); es wurde nichts geladen.</translation>
    </message>
    <message>
        <source>The word list %1 holds no word.</source>
        <translation>Die Wortliste %1 enthält kein Wort.</translation>
    </message>
    <message numerus="yes">
        <source>%n words loaded from %1.</source>
        <translation>
            <numerusform>%n Wort aus %1 geladen.</numerusform>
            <numerusform>%n Wörter aus %1 geladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The word list is empty: type the words one a line, or load a list.</source>
        <translation>Die Wortliste ist leer: geben Sie die Wörter je eines pro Zeile ein oder laden Sie eine Liste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that Windows-1252 cannot write. Choose a character set in the Search menu to search it.</source>
        <translation>„%1“ enthält Zeichen, die Windows-1252 nicht schreiben kann. Wählen Sie im Menü Suchen einen Zeichensatz, um es zu suchen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be searched: %2</source>
        <translation>„%1“ kann nicht gesucht werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>Searching %n words...</source>
        <translation>
            <numerusform>%n Wort wird gesucht...</numerusform>
            <numerusform>%n Wörter werden gesucht...</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Search cancelled.</source>
        <translation>Suche abgebrochen.</translation>
    </message>
    <message>
        <source>None of the words was found in %1 with the search choices in force.</source>
        <translation>Keines der Wörter wurde mit den geltenden Sucheinstellungen in %1 gefunden.</translation>
    </message>
    <message>
        <source>Not found: %1.</source>
        <translation>Nicht gefunden: %1.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>End of string</source>
        <translation>Stringende</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>, little-endian</source>
        <translation>, Little-Endian</translation>
    </message>
    <message>
        <source>, big-endian</source>
        <translation>, Big-Endian</translation>
    </message>
    <message>
        <source>Encoding: %1 (%2-bit%3)</source>
        <translation>Kodierung: %1 (%2 Bit%3)</translation>
    </message>
    <message>
        <source>%1 of %2 words agree on it, with %3 hits: %4</source>
        <translation>%1 von %2 Wörtern stimmen darin überein, mit %3 Treffern: %4</translation>
    </message>
    <message>
        <source>Space: %1 (seen %2 times between words)</source>
        <translation>Leerzeichen: %1 (%2-mal zwischen Wörtern gesehen)</translation>
    </message>
    <message>
        <source>Space: none found</source>
        <translation>Leerzeichen: keines gefunden</translation>
    </message>
    <message>
        <source>End of string: /%1 (seen %2 times after text)</source>
        <translation>Stringende: /%1 (%2-mal nach Text gesehen)</translation>
    </message>
    <message>
        <source>End of string: none found</source>
        <translation>Stringende: keines gefunden</translation>
    </message>
    <message>
        <source>Line break: %1 (seen %2 times between text)</source>
        <translation>Zeilenumbruch: %1 (%2-mal zwischen Text gesehen)</translation>
    </message>
    <message>
        <source>Line break: none found</source>
        <translation>Zeilenumbruch: keiner gefunden</translation>
    </message>
    <message>
        <source>&amp;Add to the loaded table...</source>
        <translation>Zur geladenen Tabelle &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Sa&amp;ve as a table file...</source>
        <translation>Als Tabellendatei s&amp;peichern...</translation>
    </message>
    <message>
        <source>The entries were added to the table.</source>
        <translation>Die Einträge wurden der Tabelle hinzugefügt.</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Tabellendatei</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Die Tabelle kann nicht nach %1 geschrieben werden: das ist die durchsuchte ROM-Datei.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>%1 gespeichert.</translation>
    </message>
    <message>
        <source>No file is open: open a ROM file first, then search the words.</source>
        <translation>Es ist keine Datei geöffnet: öffnen Sie zuerst eine ROM-Datei und suchen Sie dann die Wörter.</translation>
    </message>
    <message>
        <source>Every word is one letter: such a word matches at every offset. Type longer words.</source>
        <translation>Jedes Wort besteht aus einem Buchstaben: ein solches Wort passt an jedem Offset. Geben Sie längere Wörter ein.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits.</source>
        <translation>
            <numerusform>%n Treffer.</numerusform>
            <numerusform>%n Treffer.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, as one letter matches at every offset: %1.</source>
        <translation>Ausgelassen, da ein einzelner Buchstabe an jedem Offset passt: %1.</translation>
    </message>
    <message>
        <source>The result was found in %1, which is no longer the open file: search again.</source>
        <translation>Das Ergebnis wurde in %1 gefunden, das nicht mehr die geöffnete Datei ist: suchen Sie erneut.</translation>
    </message>
    <message>
        <source>The search choices have changed since the words were searched: search again.</source>
        <translation>Die Sucheinstellungen haben sich seit der Suche der Wörter geändert: suchen Sie erneut.</translation>
    </message>
</context>
<context>
    <name>varezor::hitsview::HitsView</name>
    <message>
        <source>Hits by encoding</source>
        <translation>Treffer nach Kodierung</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>How much the bytes around the hits read as text (0-100)</source>
        <translation>Wie sehr sich die Bytes um die Treffer als Text lesen (0-100)</translation>
    </message>
    <message>
        <source>Show &amp;inconsistent hits</source>
        <translation>&amp;Widersprüchliche Treffer zeigen</translation>
    </message>
    <message>
        <source>Hits whose characters would share values</source>
        <translation>Treffer, deren Zeichen sich Werte teilen würden</translation>
    </message>
    <message>
        <source>Show &amp;all hits</source>
        <translation>&amp;Alle Treffer zeigen</translation>
    </message>
    <message>
        <source>Create &amp;table...</source>
        <translation>&amp;Tabelle erstellen...</translation>
    </message>
    <message>
        <source>Every character of the group&apos;s classes, into the loaded table or a new one</source>
        <translation>Jedes Zeichen der Klassen der Gruppe, in die geladene Tabelle oder eine neue</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Hits by encoding...</source>
        <translation>&amp;Treffer nach Kodierung...</translation>
    </message>
    <message>
        <source>All hits</source>
        <translation>Alle Treffer</translation>
    </message>
    <message>
        <source>%1 (%2-bit, little-endian)</source>
        <translation>%1 (%2 Bit, Little-Endian)</translation>
    </message>
    <message>
        <source>%1 (%2-bit, big-endian)</source>
        <translation>%1 (%2 Bit, Big-Endian)</translation>
    </message>
    <message>
        <source>%1 (inconsistent)</source>
        <translation>%1 (widersprüchlich)</translation>
    </message>
    <message>
        <source>A search is running: its hits are grouped when it ends.</source>
        <translation>Eine Suche läuft: ihre Treffer werden an ihrem Ende gruppiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits grouped in %1.</source>
        <translation>
            <numerusform>%n Treffer in %1 gruppiert.</numerusform>
            <numerusform>%n Treffer in %1 gruppiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encodings</source>
        <translation>
            <numerusform>%n Kodierung</numerusform>
            <numerusform>%n Kodierungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inconsistent hits left out.</source>
        <translation>
            <numerusform>%n widersprüchlicher Treffer ausgelassen.</numerusform>
            <numerusform>%n widersprüchliche Treffer ausgelassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits of further encodings not grouped.</source>
        <translation>
            <numerusform>%n Treffer weiterer Kodierungen nicht gruppiert.</numerusform>
            <numerusform>%n Treffer weiterer Kodierungen nicht gruppiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits whose file cannot be read left out.</source>
        <translation>
            <numerusform>%n Treffer ausgelassen, dessen Datei nicht lesbar ist.</numerusform>
            <numerusform>%n Treffer ausgelassen, deren Datei nicht lesbar ist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group is inconsistent: %n characters share their values with others and are left out of the table: %1.</source>
        <translation>
            <numerusform>Die Gruppe ist widersprüchlich: %n Zeichen teilt seinen Wert mit anderen und fehlt in der Tabelle: %1.</numerusform>
            <numerusform>Die Gruppe ist widersprüchlich: %n Zeichen teilen ihre Werte mit anderen und fehlen in der Tabelle: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::scriptwindow::ScriptWindow</name>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Free &amp;space:</source>
        <translation>&amp;Freier Platz:</translation>
    </message>
    <message>
        <source>&amp;Open script...</source>
        <translation>Skript ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Import translations...</source>
        <translation>Übersetzungen &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Export translations...</source>
        <translation>Übersetzungen &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>&amp;Einfügen...</translation>
    </message>
    <message>
        <source>&amp;Write new file...</source>
        <translation>Neue Datei &amp;schreiben...</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Pointers</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Script - %1</source>
        <translation>Skript - %1</translation>
    </message>
    <message>
        <source>The script has unsaved edits. Save them?</source>
        <translation>Das Skript hat ungespeicherte Änderungen. Speichern?</translation>
    </message>
    <message>
        <source>Cannot read the table %1: %2</source>
        <translation>Die Tabelle %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is not a script: %2</source>
        <translation>%1 ist kein Skript: %2</translation>
    </message>
    <message>
        <source>range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>no spelling</source>
        <translation>nicht schreibbar</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Will not write the script over %1: it is the ROM file.</source>
        <translation>Das Skript wird nicht über %1 geschrieben: Das ist die ROM-Datei.</translation>
    </message>
    <message>
        <source>Translations</source>
        <translation>Übersetzungen</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>%1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>not a .po or .csv file</source>
        <translation>keine .po- oder .csv-Datei</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>%1 importieren</translation>
    </message>
    <message>
        <source>PO file</source>
        <translation>PO-Datei</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>Open the ROM file and a script first.</source>
        <translation>Öffnen Sie zuerst die ROM-Datei und ein Skript.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a range FROM-TO of offsets.</source>
        <translation>„%1“ ist kein Bereich VON-BIS aus Offsets.</translation>
    </message>
    <message>
        <source>  string %1 moves from %2 to %3</source>
        <translation>  Zeichenkette %1 wandert von %2 nach %3</translation>
    </message>
    <message>
        <source>String %1 (at %2) needs %3 bytes and had %4: it does not fit.</source>
        <translation>Zeichenkette %1 (bei %2) braucht %3 Bytes und hatte %4: Sie passt nicht.</translation>
    </message>
    <message>
        <source>Nothing is written until you choose Write new file.</source>
        <translation>Nichts wird geschrieben, bis Sie „Neue Datei schreiben“ wählen.</translation>
    </message>
    <message>
        <source>The script cannot be inserted as it is; nothing was written.</source>
        <translation>Das Skript kann so nicht eingefügt werden; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>ROM file</source>
        <translation>ROM-Datei</translation>
    </message>
    <message>
        <source>Will not write over %1: it is the ROM file the script comes from.</source>
        <translation>%1 wird nicht überschrieben: Das ist die ROM-Datei, aus der das Skript stammt.</translation>
    </message>
    <message>
        <source>%1 written.</source>
        <translation>%1 geschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>pointers at %1 (%n)</source>
        <translation>
            <numerusform>Zeiger bei %1 (%n)</numerusform>
            <numerusform>Zeiger bei %1 (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Block %1: %n strings, %2 of %3 bytes used, %4 moved</source>
        <translation>
            <numerusform>Block %1: %n Zeichenkette, %2 von %3 Bytes belegt, %4 verschoben</numerusform>
            <numerusform>Block %1: %n Zeichenketten, %2 von %3 Bytes belegt, %4 verschoben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchCommands</name>
    <message>
        <source>Create &amp;patch...</source>
        <translation>&amp;Patch erstellen...</translation>
    </message>
    <message>
        <source>Appl&amp;y patch...</source>
        <translation>Patch an&amp;wenden...</translation>
    </message>
    <message>
        <source>ROM &amp;info...</source>
        <translation>ROM-&amp;Info...</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchWindow</name>
    <message>
        <source>Create patch</source>
        <translation>Patch erstellen</translation>
    </message>
    <message>
        <source>Apply patch</source>
        <translation>Patch anwenden</translation>
    </message>
    <message>
        <source>&amp;Original file:</source>
        <translation>&amp;Originaldatei:</translation>
    </message>
    <message>
        <source>&amp;Modified file:</source>
        <translation>&amp;Geänderte Datei:</translation>
    </message>
    <message>
        <source>&amp;Patch:</source>
        <translation>&amp;Patch:</translation>
    </message>
    <message>
        <source>&amp;Save patch as:</source>
        <translation>Patch &amp;speichern als:</translation>
    </message>
    <message>
        <source>&amp;Save result as:</source>
        <translation>Ergebnis &amp;speichern als:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Ignore checksums (apply to another version of the original)</source>
        <translation>Prüfsummen &amp;ignorieren (auf eine andere Version des Originals anwenden)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Erstellen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups</source>
        <translation>Patches|*.bps;*.ips;*.ups</translation>
    </message>
    <message>
        <source>All files|*.*</source>
        <translation>Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups|All files|*.*</source>
        <translation>Patches|*.bps;*.ips;*.ups|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>-patched</source>
        <translation>-gepatcht</translation>
    </message>
    <message>
        <source>The original file is %1 bytes; the patch was made from a file of %2 bytes.</source>
        <translation>Die Originaldatei hat %1 Bytes; der Patch wurde aus einer Datei mit %2 Bytes erstellt.</translation>
    </message>
    <message>
        <source>The original file&apos;s CRC32 is %1; the patch was made from a file whose CRC32 is %2.</source>
        <translation>Die CRC32 der Originaldatei ist %1; der Patch wurde aus einer Datei mit der CRC32 %2 erstellt.</translation>
    </message>
    <message>
        <source>This is not a BPS, IPS or UPS patch.</source>
        <translation>Dies ist kein BPS-, IPS- oder UPS-Patch.</translation>
    </message>
    <message>
        <source>The output would replace one of the input files. Choose another name.</source>
        <translation>Die Ausgabe würde eine der Eingabedateien ersetzen. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>A file cannot be read.</source>
        <translation>Eine Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The output cannot be written.</source>
        <translation>Die Ausgabe kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>IPS cannot hold a file larger than 16 MiB. Choose BPS or UPS.</source>
        <translation>IPS kann keine Datei über 16 MiB aufnehmen. Wählen Sie BPS oder UPS.</translation>
    </message>
    <message>
        <source>The patch is damaged (%1).</source>
        <translation>Der Patch ist beschädigt (%1).</translation>
    </message>
    <message>
        <source>Fill in the three files first.</source>
        <translation>Geben Sie zuerst die drei Dateien an.</translation>
    </message>
    <message>
        <source>%1 patch written: %2 (%3 bytes).</source>
        <translation>%1-Patch geschrieben: %2 (%3 Bytes).</translation>
    </message>
    <message>
        <source>%1 patch applied: %2 written (%3 bytes, CRC32 %4).</source>
        <translation>%1-Patch angewendet: %2 geschrieben (%3 Bytes, CRC32 %4).</translation>
    </message>
    <message>
        <source>The checksums did not match; the result may not work.</source>
        <translation>Die Prüfsummen stimmten nicht überein; das Ergebnis funktioniert möglicherweise nicht.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::RomInfoWindow</name>
    <message>
        <source>ROM info</source>
        <translation>ROM-Info</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation>Keine Datei ist geöffnet.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Platform: %1</source>
        <translation>Plattform: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Mapping: %1</source>
        <translation>Adressierung: %1</translation>
    </message>
    <message>
        <source>Copier header: %1 bytes</source>
        <translation>Kopierer-Header: %1 Bytes</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Titel: %1</translation>
    </message>
    <message>
        <source>%1: %2 (valid)</source>
        <translation>%1: %2 (gültig)</translation>
    </message>
    <message>
        <source>%1: stored %2, should be %3 (wrong)</source>
        <translation>%1: gespeichert %2, richtig wäre %3 (falsch)</translation>
    </message>
</context>
<context>
    <name>varezor::pointerswindow::PointersWindow</name>
    <message>
        <source>E&amp;xtract script...</source>
        <translation>Skript e&amp;xtrahieren...</translation>
    </message>
    <message>
        <source>Find pointers</source>
        <translation>Zeiger suchen</translation>
    </message>
    <message>
        <source>&amp;Mapping:</source>
        <translation>&amp;Adressabbildung:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>&amp;Byte order:</source>
        <translation>Byte&amp;reihenfolge:</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>Little-Endian</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>Big-Endian</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Pointers (double-click shows one in a detail view):</source>
        <translation>&amp;Zeiger (Doppelklick zeigt einen in einer Detailansicht):</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Machine address</source>
        <translation>Maschinenadresse</translation>
    </message>
    <message>
        <source>Pointer &amp;tables holding them:</source>
        <translation>Zeiger&amp;tabellen, die sie enthalten:</translation>
    </message>
    <message>
        <source>At</source>
        <translation>Bei</translation>
    </message>
    <message>
        <source>Stride</source>
        <translation>Schrittweite</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Strings explained</source>
        <translation>Erklärte Texte</translation>
    </message>
    <message>
        <source>Target: offset %1 of %2</source>
        <translation>Ziel: Offset %1 von %2</translation>
    </message>
    <message>
        <source>%1 pointers, %2 tables</source>
        <translation>%1 Zeiger, %2 Tabellen</translation>
    </message>
    <message>
        <source>From the file&apos;s header: %1</source>
        <translation>Aus dem Dateikopf: %1</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>only the first %1 are listed</source>
        <translation>nur die ersten %1 sind aufgeführt</translation>
    </message>
    <message>
        <source>%1 could not be read to the end</source>
        <translation>%1 konnte nicht bis zum Ende gelesen werden</translation>
    </message>
    <message>
        <source>tables are looked for in files up to 64 MiB</source>
        <translation>Tabellen werden in Dateien bis 64 MiB gesucht</translation>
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
        <translation>Ende</translation>
    </message>
    <message>
        <source>linked</source>
        <translation>verknüpft</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>Wechsel</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>add row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>delete rows</source>
        <translation>Zeilen löschen</translation>
    </message>
    <message>
        <source>Another row holds this key or this text.</source>
        <translation>Eine andere Zeile hat diesen Schlüssel oder diesen Text.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>A key needs at least one byte: two hex digits.</source>
        <translation>Ein Schlüssel braucht mindestens ein Byte: zwei Hexziffern.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; holds a character that is not a hex digit (0-9, A-F).</source>
        <translation>Der Schlüssel „%1“ enthält ein Zeichen, das keine Hexziffer ist (0-9, A-F).</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has an odd number of hex digits: each byte takes two.</source>
        <translation>Der Schlüssel „%1“ hat eine ungerade Zahl von Hexziffern: jedes Byte braucht zwei.</translation>
    </message>
    <message>
        <source>A text cannot hold a line break; an end text writes one as \n.</source>
        <translation>Ein Text kann keinen Zeilenumbruch enthalten; ein Endtext schreibt ihn als \n.</translation>
    </message>
    <message>
        <source>This entry needs a text.</source>
        <translation>Dieser Eintrag braucht einen Text.</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableWindow</name>
    <message>
        <source>Filter by key, text or kind</source>
        <translation>Nach Schlüssel, Text oder Art filtern</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Zeilen löschen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows in conflict</source>
        <translation>
            <numerusform>%n Zeile im Konflikt</numerusform>
            <numerusform>%n Zeilen im Konflikt</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>Die Tabelle %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>Neue Tabelle</translation>
    </message>
    <message>
        <source>Table - %1</source>
        <translation>Tabelle - %1</translation>
    </message>
    <message>
        <source>The table %1 has unsaved edits. Save them?</source>
        <translation>Die Tabelle %1 hat ungespeicherte Änderungen. Speichern?</translation>
    </message>
    <message>
        <source>row %1: the key %2 is on row %3 already</source>
        <translation>Zeile %1: der Schlüssel %2 steht schon in Zeile %3</translation>
    </message>
    <message>
        <source>row %1: the entry is incomplete</source>
        <translation>Zeile %1: der Eintrag ist unvollständig</translation>
    </message>
    <message>
        <source>The table is not saved: a table file holds one entry per key, and these rows cannot be written: %1. Change or delete them, then save again.</source>
        <translation>Die Tabelle ist nicht gespeichert: eine Tabellendatei hat einen Eintrag je Schlüssel, und diese Zeilen lassen sich nicht schreiben: %1. Ändern oder löschen Sie sie und speichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Die Tabelle kann nicht nach %1 geschrieben werden: das ist die durchsuchte ROM-Datei.</translation>
    </message>
</context>
</TS>
