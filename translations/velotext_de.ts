<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>Die Kontakte können nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard or CSV file.</source>
        <translation>Auf diesem Gerät gibt es keine Kontakte mit Telefonnummer. Importieren Sie sie aus einer vCard- oder CSV-Datei.</translation>
    </message>
</context>
<context>
    <name>ContactImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>vCard or CSV &amp;file:</source>
        <translation>vCard- oder CSV-&amp;Datei:</translation>
    </message>
    <message>
        <source>too large (%1 MB; at most %2 MB)</source>
        <translation>zu groß (%1 MB; höchstens %2 MB)</translation>
    </message>
    <message>
        <source>too large (at most %1 MB)</source>
        <translation>zu groß (höchstens %1 MB)</translation>
    </message>
    <message>
        <source>: no vCard in this file</source>
        <translation>: keine vCard in dieser Datei</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n contacts: %1 new, %2 updated, %3 unchanged</source>
        <translation>
            <numerusform>%n Kontakt importiert: %1 neu, %2 aktualisiert, %3 unverändert</numerusform>
            <numerusform>%n Kontakte importiert: %1 neu, %2 aktualisiert, %3 unverändert</numerusform>
        </translation>
    </message>
    <message>
        <source>; left out: %1 unreadable values, %2 cards</source>
        <translation>; ausgelassen: %1 unlesbare Werte, %2 Karten</translation>
    </message>
    <message>
        <source>; skipped 1 row without a number: %1</source>
        <translation>; 1 Zeile ohne Nummer übersprungen: %1</translation>
    </message>
    <message numerus="yes">
        <source>; skipped %n rows without a number: %1</source>
        <translation>
            <numerusform>; %n Zeile ohne Nummer übersprungen: %1</numerusform>
            <numerusform>; %n Zeilen ohne Nummer übersprungen: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>a quoted value begun on this line is never closed</source>
        <translation>ein in dieser Zeile begonnener Wert in Anführungszeichen wird nie geschlossen</translation>
    </message>
    <message>
        <source>the file is empty: no header row and no contacts</source>
        <translation>die Datei ist leer: keine Kopfzeile und keine Kontakte</translation>
    </message>
    <message>
        <source>no header row naming a column of phone numbers (such as Phone, Mobile, Telefon, Handy, Téléphone, Portable, Teléfono, Móvil): &quot;%1&quot;; nothing is guessed</source>
        <translation>keine Kopfzeile, die eine Spalte mit Telefonnummern benennt (wie Phone, Mobile, Telefon, Handy, Téléphone, Portable, Teléfono, Móvil): „%1“; es wird nichts geraten</translation>
    </message>
    <message numerus="yes">
        <source>
... and %n more</source>
        <translation>
            <numerusform>
… und %n weiterer</numerusform>
            <numerusform>
… und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(Kontakt konnte nicht gelesen werden)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Die Velotext-Entwickler</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Mitglieder</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Neues Mitglied</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Name des Mitglieds:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>%d Zeichen</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>Sendestatus</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Empfänger (An):</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>Die SMS wurde in den Postausgang von Pocket Outlook gelegt.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook wurde ebenfalls gestartet, damit es die Nachricht senden kann.</translation>
    </message>
    <message>
        <source>Send Later</source>
        <translation>Später senden</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Tag:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Group from Replies</source>
        <translation>Gruppe aus Antworten</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, oder F10 oder die Menütaste</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Eingabefeld</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Aus Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Nachricht leeren</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Empfänger leeren</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Empfänger löschen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>An Fehlgeschlagene erneut senden</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>In Nachricht kopieren</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Insert Field</source>
        <translation>Feld einfügen</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Send Later…</source>
        <translation>Später senden…</translation>
    </message>
    <message>
        <source>Send Now</source>
        <translation>Jetzt senden</translation>
    </message>
    <message>
        <source>Other Replies</source>
        <translation>Andere Antworten</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Group from Replies…</source>
        <translation>Gruppe aus Antworten…</translation>
    </message>
    <message>
        <source>Allow Messages Again</source>
        <translation>Nachrichten wieder erlauben</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Mitglieder der Gruppe: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>Guten Tag!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>Möchten Sie diese Gruppe und alle ihre Mitglieder wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>Möchten Sie wirklich alles leeren?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>Möchten Sie eine Zustellbestätigung erhalten?<byte value="xd"/>
<byte value="xd"/>
Hinweis: Eine Zustellbestätigung kostet 1 SMS je Empfänger.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Bitte wählen Sie einen Kontakt</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>Nichts wurde gesendet: Die Nachricht konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>Nichts wurde gesendet: Die Empfänger konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>Nichts wurde gesendet: Aus den Kontakten konnte kein Empfänger gelesen werden.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>Nichts wurde gesendet: Ein anderes Programm verwendet den Nachrichtenspeicher.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>Nichts wurde gesendet: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>Nichts wurde gesendet: Der Nachrichtenspeicher kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>Die Entwürfe konnten nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>Der Entwurf konnte nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>Der Entwurf konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>Die Gruppen konnten nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>Die Gruppe konnte nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>Die Gruppe konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>Die Mitglieder konnten nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>Die Mitglieder konnten nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>Die Mitglieder konnten nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>Die Nachricht konnte nicht gespeichert werden: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>Die Nachricht konnte nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>Der Entwurf konnte nicht gelesen werden: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>Der Empfänger konnte nicht hinzugefügt werden: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>Die Mitglieder der Gruppe konnten nicht hinzugefügt werden: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>Die Empfänger konnten nicht geleert werden: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>Der Empfänger konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Noch nichts gesendet.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d wartet</numerusform>
            <numerusform>%d warten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d gesendet</numerusform>
            <numerusform>%d gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d zugestellt</numerusform>
            <numerusform>%d zugestellt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d fehlgeschlagen</numerusform>
            <numerusform>%d fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d unbestätigt</numerusform>
            <numerusform>%d unbestätigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d doppelt in der Liste</numerusform>
            <numerusform>%d doppelt in der Liste</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>keine Empfänger</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Übergeben</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Zugestellt</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Unbestätigt</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Sie wartet auf die Übergabe an den Versandweg.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>Der Versandweg hat sie; tmail erfährt später, ob sie gesendet wurde.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>Laut Versandweg wurde sie gesendet.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>Laut Netz wurde sie zugestellt.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>Sie wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Sie wurde vielleicht gesendet, aber niemand kann es sagen; sie wird nicht von selbst erneut gesendet.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>Dieselbe Nummer steht weiter oben in der Nachricht; sie erhält die Nachricht einmal, dort.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Nummer: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>Status: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Grund: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Versuche: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>Eingereiht: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Letzte Änderung: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Nächster Versuch: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, eingereiht %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>Die Nachricht erneut an den %d Empfänger senden, den sie nicht erreicht hat?</numerusform>
            <numerusform>Die Nachricht erneut an die %d Empfänger senden, die sie nicht erreicht hat?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>Die Nachricht erneut an den Empfänger senden, den sie nicht erreicht hat?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>%d Empfänger hat sie vielleicht schon erhalten (unbestätigt). Auch an ihn senden?</numerusform>
            <numerusform>%d Empfänger haben sie vielleicht schon erhalten (unbestätigt). Auch an sie senden?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>1 Empfänger hat sie vielleicht schon erhalten (unbestätigt). Auch an diesen Empfänger senden?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>Es gibt keinen Empfänger, den die Nachricht nicht erreicht hat.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>Die Nachricht, die Sie schreiben, durch diesen Text ersetzen?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>Diese Nachricht aus dem Verlauf löschen?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Diese Nachricht wird noch gesendet. Sie kann gelöscht werden, sobald alle Empfänger fertig sind.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>Der Verlauf kann nicht angezeigt werden: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>Die Nachricht konnte nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>der Nachrichtenspeicher ist beschädigt.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>der Nachrichtenspeicher stammt von einer neueren Version; er bleibt unverändert.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>ein anderes Programm verwendet den Nachrichtenspeicher.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>der Nachrichtenspeicher kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Diese Nachricht ist nicht mehr im Verlauf.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>in den Anwendungsordner darf nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>die Datei konnte nicht gelesen oder geschrieben werden.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>es ist zu lang.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Its text: %s</source>
        <translation>Sein Text: %s</translation>
    </message>
    <message>
        <source>%d characters, %d SMS each, %d SMS in all</source>
        <translation>%d Zeichen, je %d SMS, %d SMS insgesamt</translation>
    </message>
    <message>
        <source>%d–%d SMS each, %d SMS in all</source>
        <translation>je %d–%d SMS, %d SMS insgesamt</translation>
    </message>
    <message>
        <source>%d SMS each, %d SMS in all</source>
        <translation>je %d SMS, %d SMS insgesamt</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>To %s:<byte value="xd"/>
<byte value="xd"/>
%s<byte value="xd"/>
<byte value="xd"/>
%d SMS, %s</source>
        <translation>An %s:<byte value="xd"/>
<byte value="xd"/>
%s<byte value="xd"/>
<byte value="xd"/>
%d SMS, %s</translation>
    </message>
    <message>
        <source>Select the recipient whose text you want to see.</source>
        <translation>Wählen Sie den Empfänger, dessen Text Sie sehen möchten.</translation>
    </message>
    <message>
        <source>The contact of this recipient cannot be read, so it cannot be sent.</source>
        <translation>Der Kontakt dieses Empfängers kann nicht gelesen werden, daher kann nicht gesendet werden.</translation>
    </message>
    <message>
        <source>GSM 7-bit</source>
        <translation>GSM 7-Bit</translation>
    </message>
    <message>
        <source>UCS-2 (Unicode)</source>
        <translation>UCS-2 (Unicode)</translation>
    </message>
    <message>
        <source>Nothing was sent: the text has the field %s, which is not known.<byte value="xd"/>
<byte value="xd"/>
The fields are {first name}, {last name}, {name} and {number}; {{ and }} stand for a brace.</source>
        <translation>Es wurde nichts gesendet: Der Text enthält das Feld %s, das nicht bekannt ist.<byte value="xd"/>
<byte value="xd"/>
Die Felder sind {first name}, {last name}, {name} und {number}; {{ und }} stehen für eine geschweifte Klammer.</translation>
    </message>
    <message>
        <source>Nothing was sent: with its fields filled in, the text for %s is longer than %d characters.</source>
        <translation>Es wurde nichts gesendet: Mit ausgefüllten Feldern ist der Text für %s länger als %d Zeichen.</translation>
    </message>
    <message>
        <source>%s: Send anyway?</source>
        <translation>%s: Trotzdem senden?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no first name</source>
        <translation>
            <numerusform>%d Empfänger hat keinen Vornamen</numerusform>
            <numerusform>%d Empfänger haben keinen Vornamen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no last name</source>
        <translation>
            <numerusform>%d Empfänger hat keinen Nachnamen</numerusform>
            <numerusform>%d Empfänger haben keinen Nachnamen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no name</source>
        <translation>
            <numerusform>%d Empfänger hat keinen Namen</numerusform>
            <numerusform>%d Empfänger haben keinen Namen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no number</source>
        <translation>
            <numerusform>%d Empfänger hat keine Nummer</numerusform>
            <numerusform>%d Empfänger haben keine Nummer</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient has no first name</source>
        <translation>1 Empfänger hat keinen Vornamen</translation>
    </message>
    <message>
        <source>1 recipient has no last name</source>
        <translation>1 Empfänger hat keinen Nachnamen</translation>
    </message>
    <message>
        <source>1 recipient has no name</source>
        <translation>1 Empfänger hat keinen Namen</translation>
    </message>
    <message>
        <source>1 recipient has no number</source>
        <translation>1 Empfänger hat keine Nummer</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Today, Tomorrow or a date like %s</source>
        <translation>Heute, Morgen oder ein Datum wie %s</translation>
    </message>
    <message>
        <source>A time like %s</source>
        <translation>Eine Uhrzeit wie %s</translation>
    </message>
    <message>
        <source>Type the day as Today, Tomorrow or a date like %s.</source>
        <translation>Geben Sie den Tag als Heute, Morgen oder ein Datum wie %s ein.</translation>
    </message>
    <message>
        <source>Type the time like %s.</source>
        <translation>Geben Sie die Uhrzeit wie %s ein.</translation>
    </message>
    <message>
        <source>That time has passed. Choose a later one.</source>
        <translation>Diese Zeit ist vorbei. Wählen Sie eine spätere.</translation>
    </message>
    <message>
        <source>That is more than a year ahead. Choose a time within a year.</source>
        <translation>Das ist mehr als ein Jahr voraus. Wählen Sie eine Zeit innerhalb eines Jahres.</translation>
    </message>
    <message>
        <source>%s does not exist on that day: the clocks go forward then. Choose another time.</source>
        <translation>%s gibt es an diesem Tag nicht: Die Uhren werden dann vorgestellt. Wählen Sie eine andere Zeit.</translation>
    </message>
    <message>
        <source>No timer runs for Velotext on this computer: the message goes out only while Velotext runs.</source>
        <translation>Auf diesem Computer läuft kein Timer für Velotext: Die Nachricht geht nur hinaus, während Velotext läuft.</translation>
    </message>
    <message>
        <source>Scheduled for %s</source>
        <translation>Geplant für %s</translation>
    </message>
    <message>
        <source>Scheduled for %s<byte value="xd"/>
<byte value="xd"/>
To: %s<byte value="xd"/>
<byte value="xd"/>
%s</source>
        <translation>Geplant für %s<byte value="xd"/>
<byte value="xd"/>
An: %s<byte value="xd"/>
<byte value="xd"/>
%s</translation>
    </message>
    <message>
        <source>scheduled %s, sent %s</source>
        <translation>geplant %s, gesendet %s</translation>
    </message>
    <message>
        <source>Cancel this message, scheduled for %s? It is not sent.</source>
        <translation>Diese für %s geplante Nachricht abbrechen? Sie wird nicht gesendet.</translation>
    </message>
    <message>
        <source>The phone already holds this message and will still send it at %s: its app cannot take it back. Remove it from the history all the same?</source>
        <translation>Das Telefon hat diese Nachricht bereits und sendet sie trotzdem um %s: Seine App kann sie nicht zurücknehmen. Trotzdem aus dem Verlauf entfernen?</translation>
    </message>
    <message>
        <source>This message is being sent now and can no longer be cancelled.</source>
        <translation>Diese Nachricht wird gerade gesendet und kann nicht mehr abgebrochen werden.</translation>
    </message>
    <message>
        <source>The message could not be cancelled: %s</source>
        <translation>Die Nachricht konnte nicht abgebrochen werden: %s</translation>
    </message>
    <message>
        <source>The message could not be sent now: %s</source>
        <translation>Die Nachricht konnte nicht jetzt gesendet werden: %s</translation>
    </message>
    <message>
        <source>This message no longer waits for its time.</source>
        <translation>Diese Nachricht wartet nicht mehr auf ihre Zeit.</translation>
    </message>
    <message numerus="yes">
        <source>%d opted out</source>
        <translation>
            <numerusform>%d ausgetragen</numerusform>
            <numerusform>%d ausgetragen</numerusform>
        </translation>
    </message>
    <message>
        <source>Opted out</source>
        <translation>Ausgetragen</translation>
    </message>
    <message>
        <source>The number replied STOP: it gets no messages until they are allowed again.</source>
        <translation>Die Nummer hat STOP geantwortet: Sie erhält keine Nachrichten, bis sie wieder erlaubt werden.</translation>
    </message>
    <message numerus="yes">
        <source>%d replies</source>
        <translation>
            <numerusform>%d Antwort</numerusform>
            <numerusform>%d Antworten</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply</source>
        <translation>1 Antwort</translation>
    </message>
    <message>
        <source>%s · %s</source>
        <translation>%s · %s</translation>
    </message>
    <message>
        <source>Failed: %s, queued %s, %s</source>
        <translation>Fehlgeschlagen: %s, eingereiht %s, %s</translation>
    </message>
    <message>
        <source>%s %d</source>
        <translation>%s %d</translation>
    </message>
    <message>
        <source>other %d</source>
        <translation>andere %d</translation>
    </message>
    <message>
        <source>no answer %d</source>
        <translation>keine Antwort %d</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>Answers: %s</source>
        <translation>Antworten: %s</translation>
    </message>
    <message>
        <source>%s, %s, %s, replied %s: %s</source>
        <translation>%s, %s, %s, antwortete %s: %s</translation>
    </message>
    <message>
        <source>Reply of %s:</source>
        <translation>Antwort von %s:</translation>
    </message>
    <message>
        <source>No reply yet.</source>
        <translation>Noch keine Antwort.</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Other Replies</source>
        <translation>Andere Antworten</translation>
    </message>
    <message>
        <source>No reply came yet.</source>
        <translation>Es ist noch keine Antwort gekommen.</translation>
    </message>
    <message>
        <source>No reply came that answers none of the messages.</source>
        <translation>Es kam keine Antwort, die zu keiner der Nachrichten gehört.</translation>
    </message>
    <message>
        <source>%s, %s: %s</source>
        <translation>%s, %s: %s</translation>
    </message>
    <message numerus="yes">
        <source>%s, %d recipients</source>
        <translation>
            <numerusform>%s, %d Empfänger</numerusform>
            <numerusform>%s, %d Empfänger</numerusform>
        </translation>
    </message>
    <message>
        <source>%s – %s</source>
        <translation>%s – %s</translation>
    </message>
    <message>
        <source>No recipient gave this answer.</source>
        <translation>Kein Empfänger hat diese Antwort gegeben.</translation>
    </message>
    <message numerus="yes">
        <source>%d of these recipients are no longer in the contacts and were left out of the group: %s.</source>
        <translation>
            <numerusform>%d dieser Empfänger ist nicht mehr in den Kontakten und wurde in der Gruppe ausgelassen: %s.</numerusform>
            <numerusform>%d dieser Empfänger sind nicht mehr in den Kontakten und wurden in der Gruppe ausgelassen: %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>No group was made: none of these recipients is in the contacts any more.</source>
        <translation>Es wurde keine Gruppe angelegt: Keiner dieser Empfänger ist noch in den Kontakten.</translation>
    </message>
    <message>
        <source>%s asked to receive no more messages (replied &quot;%s&quot; on %s).<byte value="xd"/>
<byte value="xd"/>
Allow messages to this number again?</source>
        <translation>%s möchte keine Nachrichten mehr erhalten (antwortete „%s“ am %s).<byte value="xd"/>
<byte value="xd"/>
Nachrichten an diese Nummer wieder erlauben?</translation>
    </message>
    <message>
        <source>This recipient did not ask to receive no more messages.</source>
        <translation>Dieser Empfänger hat nicht darum gebeten, keine Nachrichten mehr zu erhalten.</translation>
    </message>
    <message>
        <source>Messages could not be allowed again: %s</source>
        <translation>Nachrichten konnten nicht wieder erlaubt werden: %s</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients asked to receive no more messages (they replied STOP) and will be left out: %s. Send to the other %d?</source>
        <translation>
            <numerusform>%d Empfänger möchte keine Nachrichten mehr erhalten (antwortete STOP) und wird ausgelassen: %s. An die anderen %d senden?</numerusform>
            <numerusform>%d Empfänger möchten keine Nachrichten mehr erhalten (antworteten STOP) und werden ausgelassen: %s. An die anderen %d senden?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient asked to receive no more messages (replied STOP) and will be left out: %s. Send to the other %d?</source>
        <translation>1 Empfänger möchte keine Nachrichten mehr erhalten (antwortete STOP) und wird ausgelassen: %s. An die anderen %d senden?</translation>
    </message>
    <message>
        <source>Nothing was sent: every recipient asked to receive no more messages (they replied STOP).</source>
        <translation>Es wurde nichts gesendet: Jeder Empfänger möchte keine Nachrichten mehr erhalten (sie antworteten STOP).</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/>
<byte value="xd"/>
%d recipients were left out: they asked to receive no more messages.</source>
        <translation>
            <numerusform><byte value="xd"/>
<byte value="xd"/>
%d Empfänger wurde ausgelassen: Er möchte keine Nachrichten mehr erhalten.</numerusform>
            <numerusform><byte value="xd"/>
<byte value="xd"/>
%d Empfänger wurden ausgelassen: Sie möchten keine Nachrichten mehr erhalten.</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
1 recipient was left out: it asked to receive no more messages.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
1 Empfänger wurde ausgelassen: Er möchte keine Nachrichten mehr erhalten.</translation>
    </message>
    <message>
        <source>Group from Replies</source>
        <translation>Gruppe aus Antworten</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
</context>
<context>
    <name>tmail</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>
See History in Velotext, or tmail --status.</source>
        <translation>
Siehe Verlauf in Velotext oder tmail --status.</translation>
    </message>
    <message>
        <source>SMS cannot go out</source>
        <translation>SMS können nicht gesendet werden</translation>
    </message>
    <message>
        <source>%1; the messages stay in the Outbox.</source>
        <translation>%1; die Nachrichten bleiben im Postausgang.</translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) failed</source>
        <translation>
            <numerusform>%n Empfänger fehlgeschlagen</numerusform>
            <numerusform>%n Empfänger fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) may not have got it (unconfirmed)</source>
        <translation>
            <numerusform>%n Empfänger hat sie vielleicht nicht erhalten (unbestätigt)</numerusform>
            <numerusform>%n Empfänger haben sie vielleicht nicht erhalten (unbestätigt)</numerusform>
        </translation>
    </message>
    <message>
        <source>Some SMS were not sent</source>
        <translation>Einige SMS wurden nicht gesendet</translation>
    </message>
    <message>
        <source>SMS wait to be sent</source>
        <translation>SMS warten auf den Versand</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n recipient(s) wait for it.</source>
        <translation>
            <numerusform>%1; %n Empfänger wartet darauf.</numerusform>
            <numerusform>%1; %n Empfänger warten darauf.</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot open the message store %1: %2</source>
        <translation>der Nachrichtenspeicher %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Transport: %1 (%2)
</source>
        <translation>Versandweg: %1 (%2)
</translation>
    </message>
    <message>
        <source>Outbox: 0 messages
Sent: 0 messages
</source>
        <translation>Postausgang: 0 Nachrichten
Gesendet: 0 Nachrichten
</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 not delivered, %3 still pending, %4 not heard (those stay sent)</source>
        <translation>Zustellberichte: %1 zugestellt, %2 nicht zugestellt, %3 noch offen, %4 ohne Nachricht (diese bleiben gesendet)</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 failed, %3 not heard (those stay sent)</source>
        <translation>Zustellberichte: %1 zugestellt, %2 fehlgeschlagen, %3 ohne Nachricht (diese bleiben gesendet)</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;; see tmail --help</source>
        <translation>unbekanntes Argument „%1“; siehe tmail --help</translation>
    </message>
    <message>
        <source>the device folder cannot be created</source>
        <translation>der Geräteordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>%1; messages stay in the Outbox (see tmail --help)</source>
        <translation>%1; die Nachrichten bleiben im Postausgang (siehe tmail --help)</translation>
    </message>
    <message>
        <source>%1 (see tmail --help)</source>
        <translation>%1 (siehe tmail --help)</translation>
    </message>
    <message>
        <source>another tmail is sending; it takes these messages too</source>
        <translation>ein anderes tmail sendet; es übernimmt auch diese Nachrichten</translation>
    </message>
    <message>
        <source>tmail cannot write to the message store</source>
        <translation>tmail kann nicht in den Nachrichtenspeicher schreiben</translation>
    </message>
    <message>
        <source>1 recipient waits for the transport to confirm</source>
        <translation>1 Empfänger wartet auf die Bestätigung des Versandwegs</translation>
    </message>
    <message numerus="yes">
        <source>%n recipients wait for the transport to confirm</source>
        <translation>
            <numerusform>%n Empfänger wartet auf die Bestätigung des Versandwegs</numerusform>
            <numerusform>%n Empfänger warten auf die Bestätigung des Versandwegs</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; see tmail --status</source>
        <translation>%1; siehe tmail --status</translation>
    </message>
    <message>
        <source>%1: %2; see tmail --status</source>
        <translation>%1: %2; siehe tmail --status</translation>
    </message>
    <message>
        <source>Replies: %1 in all, 1 answers no Send (tmail --replies)</source>
        <translation>Antworten: %1 insgesamt, 1 gehört zu keinem Versand (tmail --replies)</translation>
    </message>
    <message numerus="yes">
        <source>Replies: %1 in all, %n answer no Send (tmail --replies)</source>
        <translation>
            <numerusform>Antworten: %1 insgesamt, %n gehört zu keinem Versand (tmail --replies)</numerusform>
            <numerusform>Antworten: %1 insgesamt, %n gehören zu keinem Versand (tmail --replies)</numerusform>
        </translation>
    </message>
    <message>
        <source>Opted out: %1 since %2 (&quot;%3&quot;; tmail --opt-in lifts it)</source>
        <translation>Ausgetragen: %1 seit %2 („%3“; tmail --opt-in hebt es auf)</translation>
    </message>
    <message>
        <source>Replies cannot be read: %1</source>
        <translation>Antworten können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Replies: %1</source>
        <translation>Antworten: %1</translation>
    </message>
    <message>
        <source>Replies cannot be read now: %1</source>
        <translation>Antworten können jetzt nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Replies: skipped %1</source>
        <translation>Antworten: übersprungen %1</translation>
    </message>
    <message>
        <source>cannot read the replies: %1</source>
        <translation>die Antworten können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No replies to this message</source>
        <translation>Keine Antworten auf diese Nachricht</translation>
    </message>
    <message>
        <source>No replies</source>
        <translation>Keine Antworten</translation>
    </message>
    <message>
        <source> to message %1</source>
        <translation> auf Nachricht %1</translation>
    </message>
    <message>
        <source> to no Send</source>
        <translation> auf keinen Versand</translation>
    </message>
    <message>
        <source>no transport is set</source>
        <translation>kein Versandweg ist gesetzt</translation>
    </message>
    <message>
        <source>the command transport cannot give replies</source>
        <translation>der Versandweg command kann keine Antworten liefern</translation>
    </message>
    <message>
        <source>no replies: %1</source>
        <translation>keine Antworten: %1</translation>
    </message>
    <message>
        <source>replies cannot be read now: %1</source>
        <translation>Antworten können jetzt nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>übersprungen: %1</translation>
    </message>
    <message>
        <source>1 new reply</source>
        <translation>1 neue Antwort</translation>
    </message>
    <message numerus="yes">
        <source>%n new replies</source>
        <translation>
            <numerusform>%n neue Antwort</numerusform>
            <numerusform>%n neue Antworten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n answer a Send)</source>
        <translation>
            <numerusform>(%n gehört zu einem Versand)</numerusform>
            <numerusform>(%n gehören zu einem Versand)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n asked for no more SMS (STOP)</source>
        <translation>
            <numerusform>%n möchte keine SMS mehr (STOP)</numerusform>
            <numerusform>%n möchten keine SMS mehr (STOP)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n asked for SMS again (START)</source>
        <translation>
            <numerusform>%n möchte wieder SMS (START)</numerusform>
            <numerusform>%n möchten wieder SMS (START)</numerusform>
        </translation>
    </message>
    <message>
        <source>--replies wants a message id, not &apos;%1&apos;; see tmail --status</source>
        <translation>--replies erwartet eine Nachrichtenkennung, nicht „%1“; siehe tmail --status</translation>
    </message>
    <message>
        <source>--opt-in wants a phone number, not &apos;%1&apos;</source>
        <translation>--opt-in erwartet eine Telefonnummer, nicht „%1“</translation>
    </message>
    <message>
        <source>cannot write to the message store: %1</source>
        <translation>kann nicht in den Nachrichtenspeicher schreiben: %1</translation>
    </message>
    <message>
        <source>%1 gets SMS again</source>
        <translation>%1 bekommt wieder SMS</translation>
    </message>
    <message>
        <source>%1 was not opted out; nothing changed</source>
        <translation>%1 war nicht ausgetragen; nichts geändert</translation>
    </message>
    <message>
        <source>--opt-in wants the number; see tmail --help</source>
        <translation>--opt-in erwartet die Nummer; siehe tmail --help</translation>
    </message>
    <message>
        <source>these options do not go together; see tmail --help</source>
        <translation>diese Optionen passen nicht zusammen; siehe tmail --help</translation>
    </message>
    <message>
        <source>cannot read the %1 folder</source>
        <translation>der Ordner %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Outbox: 1 message</source>
        <translation>Postausgang: 1 Nachricht</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n messages</source>
        <translation>
            <numerusform>Postausgang: %n Nachricht</numerusform>
            <numerusform>Postausgang: %n Nachrichten</numerusform>
        </translation>
    </message>
    <message>
        <source>Sent: 1 message</source>
        <translation>Gesendet: 1 Nachricht</translation>
    </message>
    <message numerus="yes">
        <source>Sent: %n messages</source>
        <translation>
            <numerusform>Gesendet: %n Nachricht</numerusform>
            <numerusform>Gesendet: %n Nachrichten</numerusform>
        </translation>
    </message>
    <message>
        <source>message %1, submitted %2</source>
        <translation>Nachricht %1, eingereicht %2</translation>
    </message>
    <message>
        <source>, scheduled for %1</source>
        <translation>, geplant für %1</translation>
    </message>
    <message>
        <source>, scheduled %1</source>
        <translation>, geplant %1</translation>
    </message>
    <message>
        <source>, delivery report</source>
        <translation>, Zustellbericht</translation>
    </message>
    <message>
        <source>1 reply (tmail --replies %1)</source>
        <translation>1 Antwort (tmail --replies %1)</translation>
    </message>
    <message numerus="yes">
        <source>%n replies (tmail --replies %1)</source>
        <translation>
            <numerusform>%n Antwort (tmail --replies %1)</numerusform>
            <numerusform>%n Antworten (tmail --replies %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the recipients</source>
        <translation>die Empfänger können nicht gelesen werden</translation>
    </message>
    <message>
        <source>being handed to the transport</source>
        <translation>wird dem Versandweg übergeben</translation>
    </message>
    <message>
        <source>The transport does not keep messages until their time (%1): tmail keeps scheduled messages and hands them at their time, so they go out only if tmail runs then.</source>
        <translation>Der Versandweg hält Nachrichten nicht bis zu ihrer Zeit zurück (%1): tmail behält geplante Nachrichten und übergibt sie zu ihrer Zeit, sie gehen also nur hinaus, wenn tmail dann läuft.</translation>
    </message>
    <message>
        <source>Recipients:</source>
        <translation>Empfänger:</translation>
    </message>
    <message numerus="yes">
        <source>Replies: %n came in and wait to be kept (tmail --receive)</source>
        <translation>
            <numerusform>Antworten: %n ist eingegangen und wartet auf das Speichern (tmail --receive)</numerusform>
            <numerusform>Antworten: %n sind eingegangen und warten auf das Speichern (tmail --receive)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply to &apos;%1&apos;</source>
        <translation>1 Antwort auf „%1“</translation>
    </message>
    <message numerus="yes">
        <source>%n replies to &apos;%1&apos;</source>
        <translation>
            <numerusform>%n Antwort auf „%1“</numerusform>
            <numerusform>%n Antworten auf „%1“</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply that answers no message</source>
        <translation>1 Antwort, die zu keiner Nachricht gehört</translation>
    </message>
    <message numerus="yes">
        <source>%n replies that answer no message</source>
        <translation>
            <numerusform>%n Antwort, die zu keiner Nachricht gehört</numerusform>
            <numerusform>%n Antworten, die zu keiner Nachricht gehören</numerusform>
        </translation>
    </message>
    <message>
        <source>See Other Replies in Velotext&apos;s History, or tmail --replies 0.</source>
        <translation>Siehe Andere Antworten im Verlauf von Velotext oder tmail --replies 0.</translation>
    </message>
    <message>
        <source>See the message in Velotext&apos;s History, or tmail --replies %1.</source>
        <translation>Siehe die Nachricht im Verlauf von Velotext oder tmail --replies %1.</translation>
    </message>
    <message>
        <source>Other messages got replies too. </source>
        <translation>Auch andere Nachrichten haben Antworten bekommen. </translation>
    </message>
    <message>
        <source>Usage: tmail [--watch | --status | --receive | --replies [MESSAGE-ID] [--json] |
             --opt-in NUMBER | --help | --version]

Sends every message waiting in the Outbox of the message store (messages.db in the
device folder), one SMS per recipient, and learns from the transport what became of
each one. A recipient is never handed on twice, also after tmail was stopped, a full
disk or a hung transport; a number that already stands earlier in the same message is
sent once. Only one tmail works at a time; a second one leaves the work to it.

Each recipient is in one of these states:
  queued       waiting to be handed on (also between attempts)
  handed       the transport has it (for gammu-smsd: in its outbox); tmail asks again
               on every run
  sent         the transport says it left (gammu-smsd moved it to its sent folder; the
               command exited with 0)
  failed       refused for good, with the reason
  unconfirmed  it may have left, but no one can tell (the command was killed or hung);
               never sent again, never counted as sent
  duplicate    the same number stands earlier in the message
  opted-out    the number replied STOP: never handed, never counted as failed, never
               sent again (see honour-stop)
A message moves to Sent when none of its recipients is queued or handed any more.

  --watch    also wait, at most watch-timeout seconds once all are handed, until no
             recipient is handed (with modemmanager or android-gateway: for the delivery
             reports that were asked for; with kdeconnect: for the phone&apos;s message list)
  --status   list every message per recipient and its replies; it only reads, also
             while tmail runs
  --receive  read the replies that came in and send nothing
  --replies [MESSAGE-ID]  list the replies (to that message; 0: those that answer no
             Send), newest first; with --json as one JSON array
  --opt-in NUMBER  lift the opt-out of a number that replied STOP
  --help     show this text
  --version  show the version

Settings: $XDG_CONFIG_HOME/velotext/tmail.conf (else ~/.config/velotext/tmail.conf;
tmail.conf in the device folder is still read when that is missing), lines of
key = value, &apos;#&apos; starts a comment:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (the default): modemmanager where the system D-Bus has a modem
                     that can send SMS, else kdeconnect where one paired phone can, else
                     none
  modem = 0          modemmanager: the modem&apos;s equipment identifier (IMEI) or index; only
                     needed when several modems can send
  modem-timeout = 120  seconds to wait for the modem&apos;s answer; without one the SMS is
                     unconfirmed and never sent again
  kdeconnect-device = Pixel   kdeconnect: the paired phone&apos;s id or name (as KDE Connect
                     or GSConnect shows it); only needed when several phones can send
  kdeconnect-timeout = 25   seconds for one call to KDE Connect; a send without an answer
                     is unconfirmed. The phone reports nothing: its message list decides
                     sent or failed within watch-timeout, else unconfirmed (GSConnect: at
                     once); at most 1 SMS a second unless rate-limit is set
  gammu-smsd-config = /etc/gammu-smsdrc   the daemon&apos;s config (files service);
                                          set transmitformat = auto in it
  pg-host, pg-port, pg-database, pg-user   gammu-sql: the daemons&apos; PostgreSQL database
  pg-password-file = ~/.config/velotext/pg-password   its password (mode 0600); without
                     it PGPASSFILE or ~/.pgpass is used
  sender-id = phone1   gammu-sql: only this daemon&apos;s phone sends (default: any)
  daemon-time-zone = Europe/Berlin   gammu-sql: the zone of the daemons&apos; clocks, in
                     which they write when a reply came (default: this computer&apos;s)
  gateway-url = http://192.168.1.20:8080   android-gateway: the local server of the
                     phone&apos;s SMS gateway app, or a server&apos;s API base (https://...);
                     plain http:// only to a private, link-local or .local address
  gateway-user = sms   the user the app shows (default sms)
  gateway-password-file = ~/.config/velotext/gateway-password   its password (a file
                     of yours, mode 0600; never in tmail.conf)
  gateway-sim = 1    the phone&apos;s SIM, 1 to 3 (default: the phone&apos;s choice)
  gateway-device = ID   a server&apos;s device id (default: the server&apos;s choice)
  gateway-ca-file = ~/ca.pem   a private server&apos;s own CA (default: the system&apos;s CAs)
  gateway-timeout = 30   seconds for one request; without an answer the recipients
                     stay queued (the phone never sends one twice)
  command = /usr/local/bin/send-sms {number} {text}
                     run without a shell; double quotes group words; {number} and {text}
                     are replaced in each argument, {report} by yes or no;
                     exit status 0 means sent
  command-timeout = 60   seconds a command may take; then it is stopped (unconfirmed)
  rate-limit = 0     at most this many SMS per minute, also across runs (0: no limit;
                     unset with kdeconnect: 60)
  retries = 3        further attempts after a failed one
  retry-delay = 30   seconds between attempts
  watch-timeout = 600    how long --watch waits at most
  reply-window = 14  days: a reply answers the latest Send to its number at most this
                     old; older or unknown ones are kept, answering no Send
  honour-stop = yes  a reply STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,
                     ARRET, BAJA) opts its number out; START or UNSTOP opts it in again

Replies: every run reads the SMS that came back after its sending work, --watch on
every pass; each is kept once and tied to the Send it answers. gammu-smsd: from its
InboxPath (set InboxFormat = unicode); command: none. The files and messages of the
daemon or the phone are never removed. Replies never change the exit status.

Exit status: 0 all sent; 1 some recipients failed or are unconfirmed; 2 bad usage or
settings; 3 no transport set (messages stay queued); 4 transport unavailable (messages
stay queued); 5 the message store cannot be used; 6 handed on, but not all confirmed
as sent yet (run tmail again, or tmail --watch, to learn more).
</source>
        <translation>Aufruf: tmail [--watch | --status | --receive | --replies [NACHRICHTEN-ID] [--json] |
              --opt-in NUMMER | --help | --version]

Sendet jede Nachricht, die im Postausgang des Nachrichtenspeichers wartet (messages.db im
Geräteordner), als eine SMS je Empfänger und erfährt vom Versandweg, was aus jeder wurde.
Kein Empfänger wird zweimal übergeben, auch nicht nach einem gestoppten tmail, einem vollen
Datenträger oder einem hängenden Versandweg; eine Nummer, die weiter oben in derselben
Nachricht steht, wird einmal gesendet. Es arbeitet immer nur ein tmail; ein zweites
überlässt ihm die Arbeit.

Jeder Empfänger ist in einem dieser Zustände:
  queued       wartet auf die Übergabe (auch zwischen Versuchen)
  handed       der Versandweg hat sie (bei gammu-smsd: in seinem Postausgang); tmail fragt
               bei jedem Lauf erneut
  sent         laut Versandweg ist sie abgegangen (gammu-smsd hat sie in seinen Ordner für
               Gesendetes gelegt; der Befehl endete mit 0)
  failed       endgültig abgelehnt, mit dem Grund
  unconfirmed  sie ist vielleicht abgegangen, aber niemand kann es sagen (der Befehl wurde
               abgebrochen oder hing); nie erneut gesendet, nie als gesendet gezählt
  duplicate    dieselbe Nummer steht weiter oben in der Nachricht
  opted-out    die Nummer hat STOP geantwortet: nie übergeben, nie als fehlgeschlagen
               gezählt, nie erneut gesendet (siehe honour-stop)
Eine Nachricht kommt in Gesendet, wenn keiner ihrer Empfänger mehr queued oder handed ist.

  --watch    auch warten, höchstens watch-timeout Sekunden, nachdem alle übergeben sind,
             bis kein Empfänger mehr handed ist (mit modemmanager oder android-gateway: auf
             die erbetenen Zustellberichte; mit kdeconnect: auf die Nachrichtenliste des
             Telefons)
  --status   jede Nachricht je Empfänger und ihre Antworten auflisten; liest nur, auch
             während tmail läuft
  --receive  die eingegangenen Antworten lesen und nichts senden
  --replies [NACHRICHTEN-ID]  die Antworten auflisten (auf diese Nachricht; 0: die, die
             auf keinen Versand antworten), neueste zuerst; mit --json als ein JSON-Array
  --opt-in NUMMER  den Widerspruch einer Nummer aufheben, die STOP geantwortet hat
  --help     diesen Text zeigen
  --version  die Version zeigen

Einstellungen: $XDG_CONFIG_HOME/velotext/tmail.conf (sonst ~/.config/velotext/tmail.conf;
tmail.conf im Geräteordner wird noch gelesen, wenn jene fehlt), Zeilen der Form
Schlüssel = Wert, &apos;#&apos; beginnt einen Kommentar:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (Vorgabe): modemmanager, wo der System-D-Bus ein Modem hat, das
                     SMS senden kann, sonst kdeconnect, wo ein gekoppeltes Telefon es kann,
                     sonst none
  modem = 0          modemmanager: die Gerätekennung des Modems (IMEI) oder sein Index; nur
                     nötig, wenn mehrere Modems senden können
  modem-timeout = 120  Sekunden Warten auf die Antwort des Modems; ohne Antwort ist die SMS
                     unconfirmed und wird nie erneut gesendet
  kdeconnect-device = Pixel   kdeconnect: Kennung oder Name des gekoppelten Telefons (wie
                     KDE Connect oder GSConnect sie zeigen); nur nötig, wenn mehrere Telefone
                     senden können
  kdeconnect-timeout = 25   Sekunden für einen Aufruf von KDE Connect; ein Senden ohne Antwort
                     ist unconfirmed. Das Telefon meldet nichts: seine Nachrichtenliste
                     entscheidet innerhalb von watch-timeout über sent oder failed, sonst
                     unconfirmed (GSConnect: sofort); höchstens 1 SMS je Sekunde, außer
                     rate-limit ist gesetzt
  gammu-smsd-config = /etc/gammu-smsdrc   die Konfiguration des Dienstes (Dienst files);
                                          darin transmitformat = auto setzen
  pg-host, pg-port, pg-database, pg-user   gammu-sql: die PostgreSQL-Datenbank der Dienste
  pg-password-file = ~/.config/velotext/pg-password   ihr Passwort (Modus 0600); ohne sie
                     wird PGPASSFILE oder ~/.pgpass verwendet
  sender-id = phone1   gammu-sql: nur das Telefon dieses Dienstes sendet (Vorgabe: jedes)
  daemon-time-zone = Europe/Berlin   gammu-sql: die Zeitzone der Uhren der Dienste, in
                     der sie den Eingang einer Antwort notieren (Vorgabe: die dieses Computers)
  gateway-url = http://192.168.1.20:8080   android-gateway: der lokale Server der
                     SMS-Gateway-App des Telefons oder die API-Basis eines Servers
                     (https://...); einfaches http:// nur an eine private, link-lokale oder
                     .local-Adresse
  gateway-user = sms   der Benutzer, den die App zeigt (Vorgabe sms)
  gateway-password-file = ~/.config/velotext/gateway-password   sein Passwort (eine Datei
                     von Ihnen, Modus 0600; nie in tmail.conf)
  gateway-sim = 1    die SIM des Telefons, 1 bis 3 (Vorgabe: die Wahl des Telefons)
  gateway-device = ID   die Gerätekennung eines Servers (Vorgabe: die Wahl des Servers)
  gateway-ca-file = ~/ca.pem   die eigene CA eines privaten Servers (Vorgabe: die CAs des
                     Systems)
  gateway-timeout = 30   Sekunden für eine Anfrage; ohne Antwort bleiben die Empfänger
                     queued (das Telefon sendet keine zweimal)
  command = /usr/local/bin/send-sms {number} {text}
                     ohne Shell ausgeführt; doppelte Anführungszeichen fassen Wörter
                     zusammen; {number} und {text} werden in jedem Argument ersetzt,
                     {report} durch yes oder no; Rückgabewert 0 bedeutet gesendet
  command-timeout = 60   Sekunden, die ein Befehl brauchen darf; dann wird er gestoppt
                     (unconfirmed)
  rate-limit = 0     höchstens so viele SMS je Minute, auch über Läufe hinweg (0: keine
                     Grenze; ungesetzt mit kdeconnect: 60)
  retries = 3        weitere Versuche nach einem fehlgeschlagenen
  retry-delay = 30   Sekunden zwischen den Versuchen
  watch-timeout = 600    wie lange --watch höchstens wartet
  reply-window = 14  Tage: eine Antwort gehört zum letzten Versand an ihre Nummer, der
                     höchstens so alt ist; ältere oder unbekannte werden behalten und
                     gehören zu keinem Versand
  honour-stop = yes  eine Antwort STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,
                     ARRET, BAJA) trägt ihre Nummer aus; START oder UNSTOP trägt sie
                     wieder ein

Antworten: jeder Lauf liest nach dem Senden die zurückgekommenen SMS, --watch bei jedem
Durchgang; jede wird einmal behalten und dem Versand zugeordnet, auf den sie antwortet.
gammu-smsd: aus seinem InboxPath (InboxFormat = unicode setzen); command: keine. Die
Dateien und Nachrichten des Dienstes oder des Telefons werden nie entfernt. Antworten
ändern nie den Rückgabewert.

Rückgabewert: 0 alle gesendet; 1 einige Empfänger fehlgeschlagen oder unbestätigt; 2 falscher
Aufruf oder falsche Einstellungen; 3 kein Versandweg gesetzt (Nachrichten bleiben in der
Warteschlange); 4 Versandweg nicht verfügbar (Nachrichten bleiben in der Warteschlange);
5 der Nachrichtenspeicher kann nicht verwendet werden; 6 übergeben, aber noch nicht alle als
gesendet bestätigt (tmail erneut oder tmail --watch ausführen, um mehr zu erfahren).
</translation>
    </message>
    <message>
        <source>1 SMS may not have been sent; the phone did not confirm it</source>
        <translation>1 SMS wurde vielleicht nicht gesendet; das Telefon hat sie nicht bestätigt</translation>
    </message>
    <message numerus="yes">
        <source>%n SMS may not have been sent; the phone did not confirm them</source>
        <translation>
            <numerusform>%n SMS wurde vielleicht nicht gesendet; das Telefon hat sie nicht bestätigt</numerusform>
            <numerusform>%n SMS wurden vielleicht nicht gesendet; das Telefon hat sie nicht bestätigt</numerusform>
        </translation>
    </message>
    <message>
        <source>another tmail is reading the replies</source>
        <translation>ein anderes tmail liest gerade die Antworten</translation>
    </message>
    <message>
        <source>replies cannot be read: the SMS gateway app on the phone does not list received SMS (GET /inbox answered 404 at %1); update the app to version 1.59.0 or later, or check gateway-url</source>
        <translation>Antworten können nicht gelesen werden: Die SMS-Gateway-App auf dem Telefon listet keine empfangenen SMS auf (GET /inbox antwortete am %1 mit 404); aktualisieren Sie die App auf Version 1.59.0 oder neuer oder prüfen Sie gateway-url</translation>
    </message>
    <message>
        <source>replies cannot be read: the SMS gateway&apos;s server does not list received SMS (GET /inbox answered 501 at %1); set gateway-url to the phone&apos;s local server (http://&lt;phone&gt;:8080) to read them</source>
        <translation>Antworten können nicht gelesen werden: Der Server des SMS-Gateways listet keine empfangenen SMS auf (GET /inbox antwortete am %1 mit 501); setzen Sie gateway-url auf den lokalen Server des Telefons (http://&lt;phone&gt;:8080), um sie zu lesen</translation>
    </message>
    <message>
        <source>replies cannot be read with InboxFormat = detail: set InboxFormat = unicode in the gammu-smsd config</source>
        <translation>Antworten können mit InboxFormat = detail nicht gelesen werden: Setzen Sie InboxFormat = unicode in der gammu-smsd-Konfiguration</translation>
    </message>
    <message>
        <source>set InboxFormat = unicode in the gammu-smsd config: with the standard format, characters outside the daemon&apos;s locale arrive as &apos;?&apos;</source>
        <translation>Setzen Sie InboxFormat = unicode in der gammu-smsd-Konfiguration: Mit dem Format standard kommen Zeichen außerhalb der Locale des Dienstes als „?“ an</translation>
    </message>
    <message>
        <source>replies cannot be read through GSConnect (it offers no way to read the phone&apos;s messages); KDE Connect can</source>
        <translation>Über GSConnect können keine Antworten gelesen werden (es bietet keinen Weg, die Nachrichten des Telefons zu lesen); KDE Connect kann es</translation>
    </message>
</context>
<context>
    <name>velotext</name>
    <message>
        <source>Usage: velotext [--history | --replies | --help | --version]

Sends one SMS text to many recipients at once: write a message or take a saved draft,
collect recipients from the contacts or from saved groups, and press Send. The message
is queued in the message store and tmail transmits it.

  --history   open the History screen: what became of each message sent
  --replies   open the message that got the latest reply: who answered what
  --help      show this text
  --version   show the version

A second start brings the running Velotext to the front, with the History screen
(or the message) open when --history (or --replies) is given. See velotext(1).
</source>
        <translation>Aufruf: velotext [--history | --replies | --help | --version]

Sendet einen SMS-Text an viele Empfänger auf einmal: Schreiben Sie eine Nachricht oder
nehmen Sie einen gespeicherten Entwurf, wählen Sie Empfänger aus den Kontakten oder aus
gespeicherten Gruppen und drücken Sie Senden. Die Nachricht kommt in den Nachrichtenspeicher,
und tmail überträgt sie.

  --history   den Verlauf öffnen: was aus jeder gesendeten Nachricht wurde
  --replies   die Nachricht mit der neuesten Antwort öffnen: wer was geantwortet hat
  --help      diesen Text anzeigen
  --version   die Version anzeigen

Ein zweiter Start holt das laufende Velotext nach vorn, mit geöffnetem Verlauf
(oder geöffneter Nachricht), wenn --history (oder --replies) angegeben ist. Siehe velotext(1).
</translation>
    </message>
</context>
<context>
    <name>velotext-contacts</name>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>import needs a file</source>
        <translation>import braucht eine Datei</translation>
    </message>
    <message>
        <source>list takes no arguments</source>
        <translation>list nimmt keine Argumente</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>; the file was left as it is</source>
        <translation>; die Datei blieb unverändert</translation>
    </message>
    <message>
        <source>; nothing was imported</source>
        <translation>; es wurde nichts importiert</translation>
    </message>
    <message>
        <source>show needs one contact id</source>
        <translation>show braucht eine Kontaktkennung</translation>
    </message>
    <message>
        <source>there is no contact %1</source>
        <translation>es gibt keinen Kontakt %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a contact id</source>
        <translation>„%1“ ist keine Kontaktkennung</translation>
    </message>
    <message>
        <source>delete needs a contact id</source>
        <translation>delete braucht eine Kontaktkennung</translation>
    </message>
    <message>
        <source>Deleted contact %1</source>
        <translation>Kontakt %1 gelöscht</translation>
    </message>
    <message>
        <source>add needs a name and at least one number</source>
        <translation>add braucht einen Namen und mindestens eine Nummer</translation>
    </message>
    <message>
        <source>a number may not be empty</source>
        <translation>eine Nummer darf nicht leer sein</translation>
    </message>
    <message>
        <source>Added contact %1</source>
        <translation>Kontakt %1 hinzugefügt</translation>
    </message>
    <message>
        <source>export needs one file</source>
        <translation>export braucht eine Datei</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>kann nicht in die Standardausgabe schreiben</translation>
    </message>
    <message>
        <source>a group name may not be empty</source>
        <translation>ein Gruppenname darf nicht leer sein</translation>
    </message>
    <message>
        <source>a group name has at most %1 characters</source>
        <translation>ein Gruppenname hat höchstens %1 Zeichen</translation>
    </message>
    <message>
        <source>Usage: velotext-contacts COMMAND [ARGUMENT...]
Keeps the device&apos;s contacts (contacts.db in the device folder: $VELOTEXT_DEVICE_DIR,
else $XDG_DATA_HOME/velotext-device).

Commands:
  import [--group NAME] FILE...
                        add the contacts of vCard files (2.1, 3.0, 4.0) and CSV files
                        (comma, semicolon or tab; UTF-8, UTF-16 or Windows-1252; a
                        header row naming the columns: Name, First Name, Last Name,
                        Phone, Mobile, ... in English, German, French or Spanish, or
                        as Google Contacts and Outlook export them). A card or row
                        whose UID is known updates that contact; one equal to a
                        stored contact changes nothing. A file that cannot be read
                        stops the import; unreadable values and cards are left out
                        and named, rows without a number skipped and counted.
                        --group puts the imported contacts into that group of
                        Velotext, made when missing. Makes contacts.db when there
                        is none. A CSV file without a header known: status 2.
  list                  every contact: object id, name, number of phone numbers
  show ID               one contact with its numbers and their property ids
  add NAME NUMBER...    a new contact with these phone numbers (makes contacts.db
                        when there is none)
  delete ID...          delete contacts
  export [--csv] FILE   write every contact to a vCard 3.0 file, or with --csv to a
                        UTF-8 CSV file that import reads back (- for standard output)
  --help                this text
  --version             the version
</source>
        <translation>Aufruf: velotext-contacts BEFEHL [ARGUMENT...]
Verwaltet die Kontakte des Geräts (contacts.db im Geräteordner: $VELOTEXT_DEVICE_DIR,
sonst $XDG_DATA_HOME/velotext-device).

Befehle:
  import [--group NAME] DATEI...
                        die Kontakte von vCard-Dateien (2.1, 3.0, 4.0) und CSV-Dateien
                        hinzufügen (Komma, Semikolon oder Tabulator; UTF-8, UTF-16 oder
                        Windows-1252; eine Kopfzeile, die die Spalten benennt: Name, First
                        Name, Last Name, Phone, Mobile, ... auf Englisch, Deutsch,
                        Französisch oder Spanisch, oder wie Google Contacts und Outlook sie
                        exportieren). Eine Karte oder Zeile mit bekannter UID aktualisiert
                        diesen Kontakt; eine, die einem gespeicherten Kontakt gleicht,
                        ändert nichts. Eine Datei, die nicht gelesen werden kann, bricht
                        den Import ab; unlesbare Werte und Karten werden ausgelassen und
                        genannt, Zeilen ohne Nummer übersprungen und gezählt. --group legt
                        die importierten Kontakte in diese Gruppe von Velotext, die
                        angelegt wird, wenn sie fehlt. Legt contacts.db an, wenn es keine
                        gibt. Eine CSV-Datei ohne bekannte Kopfzeile: Status 2.
  list                  jeder Kontakt: Objektkennung, Name, Anzahl der Telefonnummern
  show ID               ein Kontakt mit seinen Nummern und deren Eigenschaftskennungen
  add NAME NUMMER...    ein neuer Kontakt mit diesen Telefonnummern (legt contacts.db an,
                        wenn es keine gibt)
  delete ID...          Kontakte löschen
  export [--csv] DATEI  jeden Kontakt in eine vCard-3.0-Datei schreiben, oder mit --csv in
                        eine UTF-8-CSV-Datei, die import wieder liest (- für die
                        Standardausgabe)
  --help                dieser Text
  --version             die Version
</translation>
    </message>
    <message>
        <source>--group needs one group name</source>
        <translation>--group braucht einen Gruppennamen</translation>
    </message>
    <message>
        <source>--group cannot be used here</source>
        <translation>--group kann hier nicht verwendet werden</translation>
    </message>
    <message>
        <source>; the group was left as it was</source>
        <translation>; die Gruppe blieb unverändert</translation>
    </message>
    <message>
        <source>; the contacts were imported, the group was left as it was</source>
        <translation>; die Kontakte wurden importiert, die Gruppe blieb unverändert</translation>
    </message>
    <message numerus="yes">
        <source>Group &quot;%1&quot;%2: %3 added, %n members already</source>
        <translation>
            <numerusform>Gruppe „%1“%2: %3 hinzugefügt, %n war schon Mitglied</numerusform>
            <numerusform>Gruppe „%1“%2: %3 hinzugefügt, %n waren schon Mitglieder</numerusform>
        </translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (neu)</translation>
    </message>
    <message numerus="yes">
        <source>; %n contacts without a number left out</source>
        <translation>
            <numerusform>; %n Kontakt ohne Nummer ausgelassen</numerusform>
            <numerusform>; %n Kontakte ohne Nummer ausgelassen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n contacts to %1</source>
        <translation>
            <numerusform>%n Kontakt nach %1 exportiert</numerusform>
            <numerusform>%n Kontakte nach %1 exportiert</numerusform>
        </translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>locked by another program</source>
        <translation>von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>not a database, or damaged</source>
        <translation>keine Datenbank oder beschädigt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>error 0x%1</source>
        <translation>Fehler 0x%1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>there is no contacts database at %1 (import contacts to make one)</source>
        <translation>unter %1 gibt es keine Kontaktdatenbank (importieren Sie Kontakte, um eine anzulegen)</translation>
    </message>
    <message>
        <source>cannot open %1: it is a symbolic link, which is not followed (put the database itself there)</source>
        <translation>%1 kann nicht geöffnet werden: Es ist ein symbolischer Link, dem nicht gefolgt wird (legen Sie die Datenbank selbst dort ab)</translation>
    </message>
    <message>
        <source>cannot open %1: it is not a file (a folder or a device is in its place)</source>
        <translation>%1 kann nicht geöffnet werden: Es ist keine Datei (an ihrer Stelle steht ein Ordner oder ein Gerät)</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (%3)</source>
        <translation>%1 kann nicht geöffnet werden: %2 (%3)</translation>
    </message>
    <message>
        <source>cannot open %1: it has schema version %2, newer than this program&apos;s %3</source>
        <translation>%1 kann nicht geöffnet werden: Es hat die Schemaversion %2, neuer als die %3 dieses Programms</translation>
    </message>
    <message>
        <source>cannot open %1: it is not a contacts database</source>
        <translation>%1 kann nicht geöffnet werden: Es ist keine Kontaktdatenbank</translation>
    </message>
    <message>
        <source>cannot open %1: the file is empty, no contacts database yet (import contacts to make one)</source>
        <translation>%1 kann nicht geöffnet werden: Die Datei ist leer, noch keine Kontaktdatenbank (importieren Sie Kontakte, um eine anzulegen)</translation>
    </message>
    <message>
        <source>the contacts database is not open</source>
        <translation>die Kontaktdatenbank ist nicht geöffnet</translation>
    </message>
    <message>
        <source>contact %1 has too many phone numbers</source>
        <translation>Kontakt %1 hat zu viele Telefonnummern</translation>
    </message>
    <message>
        <source>no contact object ids are left</source>
        <translation>es sind keine Objektkennungen für Kontakte mehr frei</translation>
    </message>
    <message>
        <source>a contact needs a name or a number</source>
        <translation>ein Kontakt braucht einen Namen oder eine Nummer</translation>
    </message>
    <message>
        <source>damaged UTF-16 text</source>
        <translation>beschädigter UTF-16-Text</translation>
    </message>
    <message>
        <source>card left out: it has no END:VCARD (the file is cut off?)</source>
        <translation>Karte ausgelassen: kein END:VCARD (ist die Datei abgeschnitten?)</translation>
    </message>
    <message>
        <source>not a vCard line (no &apos;:&apos;)</source>
        <translation>keine vCard-Zeile (kein „:“)</translation>
    </message>
    <message>
        <source>a line without a property name</source>
        <translation>eine Zeile ohne Eigenschaftsnamen</translation>
    </message>
    <message>
        <source>damaged property name</source>
        <translation>beschädigter Eigenschaftsname</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>Binärdaten</translation>
    </message>
    <message>
        <source>line longer than %1 MB</source>
        <translation>Zeile länger als %1 MB</translation>
    </message>
    <message>
        <source>card left out: it has no END:VCARD before the next card</source>
        <translation>Karte ausgelassen: kein END:VCARD vor der nächsten Karte</translation>
    </message>
    <message>
        <source>expected BEGIN:VCARD</source>
        <translation>BEGIN:VCARD erwartet</translation>
    </message>
    <message>
        <source>expected END:VCARD; taken as the card&apos;s end</source>
        <translation>END:VCARD erwartet; als Ende der Karte genommen</translation>
    </message>
    <message>
        <source>bad quoted-printable sequence &quot;%1&quot; in %2: value left out</source>
        <translation>ungültige Quoted-Printable-Folge „%1“ in %2: Wert ausgelassen</translation>
    </message>
    <message>
        <source>bad base64 data in %1: value left out</source>
        <translation>ungültige Base64-Daten in %1: Wert ausgelassen</translation>
    </message>
    <message>
        <source>unknown character set &quot;%1&quot; in %2: value left out</source>
        <translation>unbekannter Zeichensatz „%1“ in %2: Wert ausgelassen</translation>
    </message>
    <message>
        <source>text that is not valid %1 in %2: value left out</source>
        <translation>Text in %2 ist kein gültiges %1: Wert ausgelassen</translation>
    </message>
    <message>
        <source>more than %1 phone numbers on one card: number left out</source>
        <translation>mehr als %1 Telefonnummern auf einer Karte: Nummer ausgelassen</translation>
    </message>
    <message>
        <source>card left out: it has neither a name nor a phone number</source>
        <translation>Karte ausgelassen: weder Name noch Telefonnummer</translation>
    </message>
    <message>
        <source>card left out: it has the UID of the card at line %1 (give a new contact a UID of its own, or none)</source>
        <translation>Karte ausgelassen: dieselbe UID wie die Karte in Zeile %1 (geben Sie einem neuen Kontakt eine eigene UID oder keine)</translation>
    </message>
</context>
</TS>
